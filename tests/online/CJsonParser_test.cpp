/*
 * Checks which texts the JSON parser takes, how values are read from the tree and how array
 * elements are walked. Each test parses a text into a tree that the returned pointer owns, then
 * reads it through static CJsonValue look-ups that accept null, so calls can be chained without
 * checks between them. Siblings are linked newest first, which is why later members and later
 * array elements turn up before earlier ones.
 */
#include "online/CJsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element's members are reached through its "ArrayObject" member. Where an element has none,
// the look-up gives null and the id comes out as 0, so a 0 in the result marks a visited element
// that is not an object.
std::vector<int> WalkIds(const CJsonValue* tree, const char* key) {
    std::vector<int> ids;
    for (const CJsonValue* e = CJsonValue::GetArray(tree, key); e; e = CJsonValue::NextObject(e))
        ids.push_back(static_cast<int>(CJsonValue::GetNumber(CJsonValue::GetObject(e, "ArrayObject"), "id")));
    return ids;
}

struct AcceptCase {
    const char* what;
    std::string text;
    bool accepted;
};

}  // namespace

TEST(JsonParserTest, AcceptsAndRefusesExactlyTheAgreedForms) {
    // These two sit exactly on the limits: 255 characters of text pass and one more fails; "1" and
    // 30 zeros make 31 digits, which pass, and a further zero fails.
    const std::string s255(255, 'x');
    const std::string run31 = "1" + std::string(30, '0');
    const AcceptCase cases[] = {
        {"plain object", R"({"a":1})", true},
        {"empty object", "{}", false},
        {"empty array", R"({"open":[]})", false},
        {"empty inner object", R"({"o":{}})", false},
        {"null value", R"({"v":null})", false},
        {"array top level", "[1]", false},
        {"text top level", R"("a")", false},
        {"single quote value", "{\"v\":'a'}", false},
        {"plus sign value", R"({"v":+1})", false},
        {"full stop value", R"({"v":.5})", false},
        {"escaped quote ends the string", R"({"s":"a\"b"})", false},
        {"255 characters", "{\"s\":\"" + s255 + "\"}", true},
        {"256 characters", "{\"s\":\"" + s255 + "x\"}", false},
        {"255-character key", "{\"" + s255 + "\":1}", true},
        {"leading blanks, tabs and line breaks", " \t\r\n{\"a\":1}", true},
        {"leading form feed", "\f{\"a\":1}", false},
        {"unclosed string", R"({"s":"abc)", false},
        {"backslash before the end", "{\"s\":\"abc\\", false},
        {"unclosed object", R"({"a":1)", false},
        {"unclosed array", R"({"a":[1,2)", false},
        {"member without colon", R"({"a" 1})", false},
        {"missing, repeated, leading and trailing commas", R"({,"a":1,,"b":2 "c":3,})", true},
        {"unquoted key after a token character", R"({7key":1})", true},
        {"unquoted key starting with a letter", R"({abc":1})", false},
        {"letters straight after a literal", R"({"v":[truefalse]})", true},
        {"trailing text", R"({"a":1}garbage)", true},
        {"31-character number", "{\"n\":" + run31 + "}", true},
        {"32-character number", "{\"n\":" + run31 + "0}", false},
        {"unknown letters", R"({"v":yes})", false},
    };
    // Acceptance shows only as a tree or null; the parser's leniency matters as much as its
    // refusals, since both are pinned here.
    for (const AcceptCase& c : cases) {
        auto tree = CJsonParser::Parse(c.text.c_str());
        EXPECT_EQ(tree != nullptr, c.accepted) << c.what << ": " << c.text;
    }
    EXPECT_EQ(CJsonParser::Parse(nullptr), nullptr);
}

TEST(JsonParserTest, ValuesReadBack) {
    auto tree = CJsonParser::Parse(R"({"a":1,"a":2,"n":-1.5e2,"m":1-2,"t":true,"f":false,"s":"a\nb\u0041\\","k":"v"})");
    ASSERT_NE(tree, nullptr);
    const CJsonValue* t = tree.get();
    EXPECT_EQ(CJsonValue::GetNumber(t, "a"), 2.0);  // the later member comes first
    EXPECT_EQ(CJsonValue::GetNumber(t, "n"), -150.0);
    EXPECT_EQ(CJsonValue::GetNumber(t, "m"), 1.0);
    ASSERT_NE(CJsonValue::Find(t, "t"), nullptr);
    EXPECT_EQ(CJsonValue::Find(t, "t")->type, CJsonValue::eBoolean);
    EXPECT_TRUE(CJsonValue::Find(t, "t")->boolean);
    EXPECT_FALSE(CJsonValue::Find(t, "f")->boolean);
    EXPECT_STREQ(CJsonValue::GetString(t, "s"), "anbu0041\\");  // escapes are not translated
    // A look-up of the wrong type gives the empty result; names match case-sensitively.
    EXPECT_EQ(CJsonValue::GetString(t, "a"), nullptr);
    // The member k holds text, so the number look-up gives 0.0, which a caller cannot tell from a
    // stored zero.
    EXPECT_EQ(CJsonValue::GetNumber(t, "k"), 0.0);
    EXPECT_EQ(CJsonValue::GetObject(t, "k"), nullptr);
    EXPECT_EQ(CJsonValue::GetArray(t, "k"), nullptr);
    EXPECT_EQ(CJsonValue::Find(t, "K"), nullptr);
    EXPECT_EQ(CJsonValue::GetString(nullptr, "k"), nullptr);
    EXPECT_EQ(CJsonValue::NextObject(nullptr), nullptr);

    auto unquoted = CJsonParser::Parse(R"({7key":1})");
    ASSERT_NE(unquoted, nullptr);
    EXPECT_EQ(unquoted->name, "key");  // its first character was taken for the quote

    // With no comma between them, true and false still become two elements; false was listed last
    // and so comes first.
    auto literals = CJsonParser::Parse(R"({"v":[truefalse]})");
    ASSERT_NE(literals, nullptr);
    const CJsonValue* first = CJsonValue::GetArray(literals.get(), "v");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_FALSE(first->boolean);
    EXPECT_TRUE(first->next->boolean);
}

TEST(JsonParserTest, ArrayWalksVisitObjectsLastListedFirst) {
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // In the second case the walk begins at the object and ends before the 1. In the third it
    // begins at the 1, which gives id 0, and then goes on to the object, giving 5.
    const Case cases[] = {
        {R"({"list":[{"id":1},{"id":2}]})", {2, 1}},
        // The walk starts at the last element and stops at the first that is not an object.
        {R"({"list":[1,{"id":5}]})", {5}},
        {R"({"list":[{"id":5},1]})", {0, 5}},
        {R"({"list":{"id":5}})", {}},
        {R"({"other":[{"id":5}]})", {}},
    };
    for (const Case& c : cases) {
        auto tree = CJsonParser::Parse(c.text);
        ASSERT_NE(tree, nullptr) << c.text;
        EXPECT_EQ(WalkIds(tree.get(), "list"), c.ids) << c.text;
    }
}

TEST(JsonParserTest, NestingIsBoundedAndLongTextsAreFreed) {
    auto nested = [](int depth) {
        return "{\"a\":" + std::string(depth, '[') + "1" + std::string(depth, ']') + "}";
    };
    // The outer object takes one level itself, so kMaxDepth - 1 arrays inside it just fit and one
    // more is refused.
    EXPECT_NE(CJsonParser::Parse(nested(CJsonParser::kMaxDepth - 1).c_str()), nullptr);
    EXPECT_EQ(CJsonParser::Parse(nested(CJsonParser::kMaxDepth).c_str()), nullptr);
    // The 200000 open brackets must come back as null instead of using up the stack.
    EXPECT_EQ(CJsonParser::Parse(("{\"a\":" + std::string(200000, '[')).c_str()), nullptr);

    // A very long sibling chain is released without deep recursion.
    std::string wide = "{\"a\":[";
    for (int i = 0; i < 100000; ++i) wide += "1,";
    wide += "1]}";
    // The chain of 100001 elements is released when tree goes out of scope at the end of the test,
    // so a stack overflow there would show as a crash, not as a failed expectation.
    auto tree = CJsonParser::Parse(wide.c_str());
    EXPECT_NE(tree, nullptr);
}
