#pragma once
// The fields of a plain aggregate (a struct of links, a painter), walked without naming
// them: a check over every link of a struct cannot fall behind the struct, because a
// link added tomorrow is walked tomorrow. Each field comes with its name as the compiler
// spells it, so a failure says which link is missing.
//
// Works for aggregates without base classes whose fields are not themselves aggregates
// (std::function, function pointers), up to kMaxFields fields.
#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace aggregate_fields {

// This number only guards Tie; the branches there do the work. Raising it means adding a branch
// for each new count, since a count that passes the check but matches no branch leaves Tie
// returning void.
inline constexpr int kMaxFields = 40;

// Converts to any field type, so that T{AnyField{}, ...} compiles exactly while there are
// no more initialisers than fields.
struct AnyField {
    // Declared without a body because it is used only inside a requires expression, where nothing
    // is evaluated. The target type is deduced from whichever field is being initialised.
    template <class T>
    operator T() const;
};

// Given holds one AnyField for each initialiser already known to fit, so only its length matters.
// The count starts from an empty pack and grows by one on each recursion.
template <class T, class... Given>
consteval int CountFields() {
    // Tries one more initialiser than has been accepted so far. For a struct of three fields, one,
    // two and three initialisers compile, four do not, and the recursion ends with a pack of
    // three. An array field would break this: brace elision fills it element by element, so int[3]
    // would count as three fields while a structured binding sees one.
    if constexpr (requires { T{Given{}..., AnyField{}}; })
        return CountFields<T, Given..., AnyField>();
    else
        return static_cast<int>(sizeof...(Given));
}

// References to every field of t, in declaration order.
template <class T>
constexpr auto Tie(T& t) {
    // The const is stripped so that a const object and a mutable one share the same count. The
    // constness of T still reaches the caller, because the bindings below are made on t itself.
    constexpr int n = CountFields<std::remove_cv_t<T>>();
    // A count of 0 or 41 stops the build here with a readable message, rather than later with an
    // error about a void result.
    static_assert(n >= 1 && n <= kMaxFields, "a struct with no fields or more than kMaxFields: extend Tie");
    // A structured binding must spell out exactly as many names as the struct has fields, and the
    // number of names cannot come from a constant. Hence one branch for each count; if constexpr
    // discards the others, which would not compile for this T.
    if constexpr (n == 1) {
        // Binding with auto& refers to the fields in place. A plain auto would copy the struct,
        // and the references returned below would dangle once Tie returned.
        auto& [f0] = t;
        // The tuple holds lvalue references, so writing through an element changes t, and the
        // tuple must not outlive t.
        return std::tie(f0);
    } else if constexpr (n == 2) {
        auto& [f0, f1] = t;
        return std::tie(f0, f1);
    } else if constexpr (n == 3) {
        auto& [f0, f1, f2] = t;
        return std::tie(f0, f1, f2);
    } else if constexpr (n == 4) {
        auto& [f0, f1, f2, f3] = t;
        return std::tie(f0, f1, f2, f3);
    } else if constexpr (n == 5) {
        auto& [f0, f1, f2, f3, f4] = t;
        return std::tie(f0, f1, f2, f3, f4);
    } else if constexpr (n == 6) {
        auto& [f0, f1, f2, f3, f4, f5] = t;
        return std::tie(f0, f1, f2, f3, f4, f5);
    } else if constexpr (n == 7) {
        auto& [f0, f1, f2, f3, f4, f5, f6] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6);
    } else if constexpr (n == 8) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7);
    } else if constexpr (n == 9) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8);
    } else if constexpr (n == 10) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9);
    } else if constexpr (n == 11) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10);
    } else if constexpr (n == 12) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11);
    } else if constexpr (n == 13) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12);
    } else if constexpr (n == 14) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13);
    } else if constexpr (n == 15) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14);
    } else if constexpr (n == 16) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15);
    } else if constexpr (n == 17) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16);
    } else if constexpr (n == 18) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17);
    } else if constexpr (n == 19) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18);
    } else if constexpr (n == 20) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19);
    } else if constexpr (n == 21) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
            f20);
    } else if constexpr (n == 22) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21] =
            t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21);
    } else if constexpr (n == 23) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22);
    } else if constexpr (n == 24) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23);
    } else if constexpr (n == 25) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24);
    } else if constexpr (n == 26) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25);
    } else if constexpr (n == 27) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26);
    } else if constexpr (n == 28) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27);
    } else if constexpr (n == 29) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28);
    } else if constexpr (n == 30) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29);
    } else if constexpr (n == 31) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30);
    } else if constexpr (n == 32) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31);
    } else if constexpr (n == 33) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32);
    } else if constexpr (n == 34) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33);
    } else if constexpr (n == 35) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34);
    } else if constexpr (n == 36) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35);
    } else if constexpr (n == 37) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36);
    } else if constexpr (n == 38) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37);
    } else if constexpr (n == 39) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38] = t;
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38);
    } else if constexpr (n == 40) {
        auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
            f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39] = t;
        // The last branch, matching kMaxFields. As in the others, the names must appear once each
        // and in the order of the binding above, or a value would be reported under another
        // field's name.
        return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
            f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39);
    }
}

// Never defined: only the addresses of its fields are named, at compile time.
template <class T>
extern T g_nameSource;

// Carries a field's address as a template argument. Different fields give different argument
// values, and so separate instantiations of Signature, each with its own text.
template <class T>
struct FieldAddress {
    // Has to stay public and non-mutable: C++20 accepts a class value as a template argument only
    // if its members are so.
    const T* p;
};

// Takes no function arguments; everything of interest is in the template argument, which the
// compiler writes into the function's printed signature.
template <auto Address>
consteval std::string_view Signature() {
    // This text has static storage, so the view, and any piece later cut from it, stays valid for
    // the whole run.
    return __PRETTY_FUNCTION__;
}

// The name of field I of T, read from the compiler's spelling of its address
// ("... & g_nameSource<T>.T::name) ..." from GCC, "{&g_nameSource.name}" from clang); "?"
// when the spelling is not understood.
// clang asks for a definition of g_nameSource<T> here; none is needed: the address only
// ever stands in a constant inside this consteval function, and nothing at run time
// reads, writes or links it.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class T, std::size_t I>
consteval std::string_view FieldName() {
    using Field = std::remove_reference_t<decltype(std::get<I>(Tie(g_nameSource<T>)))>;
    constexpr std::string_view s = Signature<FieldAddress<Field>{&std::get<I>(Tie(g_nameSource<T>))}>();
    // Anchors the search at the object's name. The text before it has punctuation of its own, such
    // as the parentheses of Signature(), which would otherwise be taken for the end of the field.
    constexpr std::size_t from = s.find("g_nameSource");
    if constexpr (from == std::string_view::npos) {
        return "?";
    } else {
        // The field's name ends at the first closing bracket after the anchor: a round one in the
        // GCC spelling, a curly one in clang's.
        constexpr std::size_t end = s.find_first_of(")}", from);
        // Searches backwards from the end, so that it finds the separator nearest the field's
        // name.
        constexpr std::size_t dot = s.rfind('.', end);
        constexpr std::size_t colons = s.rfind("::", end);
        // Picks the later of the two separators. In "g_nameSource<Links>.Links::onOpen)", counted
        // from the anchor, the dot is at 19 and the colons at 25, so the name starts at 27 and
        // runs to 33: "onOpen". In "g_nameSource.onOpen}" the dot is at 12 and any colons lie
        // before it, so the name runs from 13 to 19.
        constexpr std::size_t start = colons != std::string_view::npos && colons > dot ? colons + 2 : dot + 1;
        // A dot before the anchor belongs to some other part of the text, so it counts as not
        // found. These checks must come before the cut, since a missing position would make the
        // start and length meaningless.
        if constexpr (end == std::string_view::npos || dot == std::string_view::npos || dot < from)
            return "?";
        else
            return s.substr(start, end - start);
    }
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// Calls visit(name, field) for every field of t.
template <class T, class Visit>
void ForEachField(T& t, Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        // Holds references, not copies, so a visitor may change the fields of a non-const t. The
        // comma fold below calls visit in declaration order and ignores what it returns. The
        // fields may differ in type, so visit usually needs a generic parameter.
        auto fields = Tie(t);
        (visit(FieldName<std::remove_cv_t<T>, I>(), std::get<I>(fields)), ...);
    }(std::make_index_sequence<CountFields<std::remove_cv_t<T>>()>());
}

// Whether a link field holds something: a non-null function pointer or a non-empty
// std::function.
template <class F>
bool IsSet(const F& field) {
    // The pointer test covers data pointers as well as function pointers. Any other type must
    // convert explicitly to bool, as std::function does, giving false when it is empty; a type
    // without such a conversion fails to compile.
    if constexpr (std::is_pointer_v<F>)
        return field != nullptr;
    else
        return static_cast<bool>(field);
}

}  // namespace aggregate_fields
