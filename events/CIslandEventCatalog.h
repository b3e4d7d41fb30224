#pragma once
#include <cstddef>
#include <memory>

#include "events/CIslandEvent.h"

// The event classes of one id each, made by id; null for an id outside the group.
std::unique_ptr<CIslandEvent> CreateMailEvent(int id);    // 1..11, 13..43
std::unique_ptr<CIslandEvent> CreateHouseEvent(int id);   // 12, 44..63
std::unique_ptr<CIslandEvent> CreateChoiceEvent(int id);  // 64..96

// The shapes the catalogue builds its classes from.
namespace IslandEventShapes {

// Title id T, text id T + 1.
template <int T>
class Titled : public CIslandEvent {
public:
    int GetTitleId() override { return T; }
    int GetTextId() override { return T + 1; }
};

template <int T>
class Mail : public Titled<T> {
public:
    bool IsMail() override { return true; }
};

// A mail event that needs a villager of the mask.
template <int T, int Mask = IslandEventRules::kWorkingAdults>
class PickedMail : public Mail<T> {
public:
    bool CanOccur() override { return (this->m_villager = IslandEventRules::Pick(Mask)) != nullptr; }
};

// A mail event that picks a villager for its text but occurs without one.
template <int T, int Mask = IslandEventRules::kWorkingAdults>
class NamedMail : public Mail<T> {
public:
    bool CanOccur() override {
        this->m_villager = IslandEventRules::Pick(Mask);
        return true;
    }
};

template <class Base>
class Always : public Base {
public:
    bool CanOccur() override { return true; }
};

}  // namespace IslandEventShapes

// One row of a group's table: an event id and how its class is made.
struct CIslandEventRow {
    int id;
    std::unique_ptr<CIslandEvent> (*make)();
};

template <class T>
std::unique_ptr<CIslandEvent> MakeIslandEvent() {
    return std::make_unique<T>();
}

// The event of the row holding `id`; null when no row does.
template <size_t N>
std::unique_ptr<CIslandEvent> CreateFromRows(const CIslandEventRow (&rows)[N], int id) {
    for (const CIslandEventRow& row : rows)
        if (row.id == id) return row.make();
    return nullptr;
}
