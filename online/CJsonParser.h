#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One value of a game-service reply. A parsed object or array is a chain of sibling
// nodes, listed in the REVERSE of their order in the text (each new node goes in
// front), so a repeated key finds its later value first. Array elements are all
// named "ArrayObject". A node owns its children and the rest of its sibling chain.
class CJsonValue {
public:
    enum Type : int32_t { eString = 0, eNumber = 1, eBoolean = 2, eArray = 3, eObject = 4 };

    CJsonValue() = default;
    CJsonValue(const CJsonValue&) = delete;
    CJsonValue& operator=(const CJsonValue&) = delete;
    ~CJsonValue();

    int32_t type = eString;
    std::string name;
    std::string text;                    // eString
    double number = 0.0;                 // eNumber
    bool boolean = false;                // eBoolean
    std::unique_ptr<CJsonValue> child;   // eArray / eObject: the first element or member
    std::unique_ptr<CJsonValue> next;    // the next sibling

    // Look-ups on a sibling chain; each accepts a null chain and then gives its empty result.
    static const CJsonValue* Find(const CJsonValue* chain, std::string_view name);
    static const char* GetString(const CJsonValue* chain, std::string_view name);
    static double GetNumber(const CJsonValue* chain, std::string_view name);
    static const CJsonValue* GetObject(const CJsonValue* chain, std::string_view name);
    static const CJsonValue* GetArray(const CJsonValue* chain, std::string_view name);
    // The node's next sibling when that is an object, else null.
    static const CJsonValue* NextObject(const CJsonValue* node);
};

// Turns a reply into a member chain. Lenient about commas, unquoted keys, escapes and
// trailing text; strict about the top level (an object), empty containers and null,
// which refuse the whole text. Each parse has its own state, so parses may run at once.
class CJsonParser {
public:
    static constexpr size_t kMaxString = 255;
    static constexpr size_t kMaxNumberRun = 31;
    // Deeper nesting than any reply of 2048 bytes can hold is refused, so that a long
    // text cannot exhaust the stack.
    static constexpr int kMaxDepth = 1024;

    enum Token {
        eNone = 0, eObjectStart, eObjectEnd, eArrayStart, eArrayEnd, eComma, eColon,
        eStringToken, eNumberToken, eTrue, eFalse, eNull,
    };

    // The first member node of the top-level object, or null when the text is refused.
    // text is read up to its terminating zero.
    static std::unique_ptr<CJsonValue> Parse(const char* text);

private:
    explicit CJsonParser(const char* text);

    void SkipWhitespace();
    int NextToken();
    int PeekToken();
    bool ParseString(std::string& out);
    bool ParseNumber(double& out);
    bool ParseValue(CJsonValue& node);
    std::unique_ptr<CJsonValue> ParseContainer(int close, bool members);

    const char* m_text;
    size_t m_end;
    size_t m_pos = 0;
    int m_depth = 0;
};
