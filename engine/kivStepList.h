#pragma once

// Up to N things in order, written as one constexpr expression: the one form of the small
// step lists of the tables (an item's effects, a construction crew's work turn).
template <class T, int N>
struct kivStepList {
    static constexpr int kMax = N;
    T items[N];
    int count;

    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
};

template <class List, class... T>
constexpr List MakeStepList(T... items) {
    static_assert(sizeof...(items) <= List::kMax, "more steps than the list holds");
    return List{{items...}, static_cast<int>(sizeof...(items))};
}
