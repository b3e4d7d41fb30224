#include "online/CJsonParser.h"

#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------------
// Nodes

CJsonValue::~CJsonValue() {
    // A long sibling chain is taken apart one node at a time instead of by recursion.
    std::unique_ptr<CJsonValue> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

const CJsonValue* CJsonValue::Find(const CJsonValue* chain, std::string_view name) {
    for (const CJsonValue* node = chain; node; node = node->next.get())
        if (node->name == name) return node;
    return nullptr;
}

const char* CJsonValue::GetString(const CJsonValue* chain, std::string_view name) {
    const CJsonValue* node = Find(chain, name);
    return node && node->type == eString ? node->text.c_str() : nullptr;
}

double CJsonValue::GetNumber(const CJsonValue* chain, std::string_view name) {
    const CJsonValue* node = Find(chain, name);
    return node && node->type == eNumber ? node->number : 0.0;
}

const CJsonValue* CJsonValue::GetObject(const CJsonValue* chain, std::string_view name) {
    const CJsonValue* node = Find(chain, name);
    return node && node->type == eObject ? node->child.get() : nullptr;
}

const CJsonValue* CJsonValue::GetArray(const CJsonValue* chain, std::string_view name) {
    const CJsonValue* node = Find(chain, name);
    return node && node->type == eArray ? node->child.get() : nullptr;
}

const CJsonValue* CJsonValue::NextObject(const CJsonValue* node) {
    if (!node || !node->next || node->next->type != eObject) return nullptr;
    return node->next.get();
}

// ---------------------------------------------------------------------------------
// Parser

CJsonParser::CJsonParser(const char* text) : m_text(text), m_end(std::strlen(text)) {}

std::unique_ptr<CJsonValue> CJsonParser::Parse(const char* text) {
    if (!text) return nullptr;
    CJsonParser parser(text);
    if (parser.PeekToken() != eObjectStart) return nullptr;
    // The top-level object has no node of its own: the result is its member chain.
    // Text after its closing brace is not looked at.
    return parser.ParseContainer(eObjectEnd, true);
}

void CJsonParser::SkipWhitespace() {
    while (m_pos < m_end) {
        char c = m_text[m_pos];
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ') return;
        ++m_pos;
    }
}

int CJsonParser::NextToken() {
    SkipWhitespace();
    if (m_pos >= m_end) return eNone;
    char c = m_text[m_pos++];
    switch (c) {
    case '{': return eObjectStart;
    case '}': return eObjectEnd;
    case '[': return eArrayStart;
    case ']': return eArrayEnd;
    case ',': return eComma;
    case ':': return eColon;
    case '"': return eStringToken;
    default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return eNumberToken;
    // Literals: only the letters are compared; what follows them is the next token's.
    --m_pos;
    const size_t left = m_end - m_pos;
    const char* at = m_text + m_pos;
    if (left >= 5 && std::strncmp(at, "false", 5) == 0) {
        m_pos += 5;
        return eFalse;
    }
    if (left < 4) return eNone;
    if (std::strncmp(at, "true", 4) == 0) {
        m_pos += 4;
        return eTrue;
    }
    if (std::strncmp(at, "null", 4) == 0) {
        m_pos += 4;
        return eNull;
    }
    return eNone;
}

int CJsonParser::PeekToken() {
    const size_t saved = m_pos;
    const int token = NextToken();
    m_pos = saved;
    return token;
}

// Escapes are not translated: a backslash is dropped and the character after it is
// taken as it is, so backslash-n is the letter n, two backslashes keep one, and an
// escaped quote still ends the string.
bool CJsonParser::ParseString(std::string& out) {
    SkipWhitespace();
    if (m_pos < m_end) ++m_pos;  // the opening quote, or whatever stands in its place
    out.clear();
    while (true) {
        if (m_pos >= m_end) return false;
        char c = m_text[m_pos++];
        if (c == '\\') {
            if (m_pos >= m_end) return false;  // unclosed: nothing is read past the text
            c = m_text[m_pos++];
        }
        if (c == '"') return true;
        if (out.size() >= kMaxString) return false;
        out.push_back(c);
    }
}

bool CJsonParser::ParseNumber(double& out) {
    SkipWhitespace();
    size_t run = m_pos;
    while (run < m_end && std::strchr("0123456789+-.eE", m_text[run])) ++run;
    const size_t length = run - m_pos;
    if (length == 0 || length > kMaxNumberRun) return false;
    char buffer[kMaxNumberRun + 1];
    std::memcpy(buffer, m_text + m_pos, length);
    buffer[length] = '\0';
    // The conversion stops at the first character that does not fit a number: 1-2 is 1.
    out = std::strtod(buffer, nullptr);
    m_pos = run;
    return true;
}

bool CJsonParser::ParseValue(CJsonValue& node) {
    switch (PeekToken()) {
    case eObjectStart:
        node.type = CJsonValue::eObject;
        node.child = ParseContainer(eObjectEnd, true);
        return node.child != nullptr;
    case eArrayStart:
        node.type = CJsonValue::eArray;
        node.child = ParseContainer(eArrayEnd, false);
        return node.child != nullptr;
    case eStringToken:
        node.type = CJsonValue::eString;
        return ParseString(node.text);
    case eNumberToken:
        node.type = CJsonValue::eNumber;
        return ParseNumber(node.number);
    case eTrue:
    case eFalse:
        node.type = CJsonValue::eBoolean;
        node.boolean = NextToken() == eTrue;
        return true;
    default:
        return false;  // null, end of text, or a value that starts with anything else
    }
}

// Objects and arrays: commas are optional and may repeat, lead or trail. An empty
// container gives an empty chain, which refuses the whole text.
std::unique_ptr<CJsonValue> CJsonParser::ParseContainer(int close, bool members) {
    if (m_depth >= kMaxDepth) return nullptr;
    ++m_depth;
    NextToken();  // the opening bracket
    std::unique_ptr<CJsonValue> chain;
    while (true) {
        const int token = PeekToken();
        if (token == eNone) break;
        if (token == close) {
            NextToken();
            --m_depth;
            return chain;
        }
        if (token == eComma) {
            NextToken();
            continue;
        }
        auto node = std::make_unique<CJsonValue>();
        if (members) {
            if (!ParseString(node->name) || NextToken() != eColon) break;
        } else {
            node->name = "ArrayObject";
        }
        if (!ParseValue(*node)) break;
        node->next = std::move(chain);
        chain = std::move(node);
    }
    return nullptr;  // the chain built so far is freed here
}
