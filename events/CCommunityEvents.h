#pragma once
#include "events/CIslandEvent.h"
#include "services/theStringIds.h"

// The three events the community votes on. The island-event manager never picks them;
// they are shown by the vote dialog, which applies the winning answer to the family.
// Each picks a random present household member when asked whether it can occur; the
// award stays 0.
class CCommunityEvent : public CIslandEventChoiceAB {
public:
    bool CanOccur() override;
    bool HasChoices() override { return true; }
    bool IsMail() override { return false; }
    int GetPortraitPose() override { return 0; }
    void Apply() override {}
    void ComputeAward() override {}
    void ComputeAwardForChoice(int) override {}
    int GetResultId(int choice) override { return choice == 0 ? ResultA() : ResultB(); }
    void ApplyChoice(int choice) override {
        if (choice == 0)
            ApplyA();
        else
            ApplyB();
    }

protected:
    virtual int ResultA() = 0;
    virtual int ResultB() = 0;
    virtual void ApplyA() = 0;
    virtual void ApplyB() = 0;
};

// Type 1: a flat-screen TV or a loveseat for the storage strip.
class CEventFreeStuff : public CCommunityEvent {
public:
    int GetTitleId() override { return eEventFreeStuffTitle; }
    int GetTextId() override { return eEventFreeStuffDesc; }
    int GetChoiceAId() override { return eEventFreeStuffChoiceA; }
    int GetChoiceBId() override { return eEventFreeStuffChoiceB; }

protected:
    int ResultA() override { return 2385; }
    int ResultB() override { return 2386; }
    void ApplyA() override;
    void ApplyB() override;
};

// Type 2: balloons for the tree, or a small tax refund counted as earnings.
class CEventArborDay : public CCommunityEvent {
public:
    int GetTitleId() override { return eEventArborDayTitle; }
    int GetTextId() override { return eEventArborDayDesc; }
    int GetChoiceAId() override { return eEventArborDayChoiceA; }
    int GetChoiceBId() override { return eEventArborDayChoiceB; }

protected:
    int ResultA() override { return 2391; }
    int ResultB() override { return 2392; }
    void ApplyA() override;
    void ApplyB() override;
};

// Type 3: the whole household exercises, or dances.
class CEventFitnessOrDance : public CCommunityEvent {
public:
    int GetTitleId() override { return eEventFitnessOrDanceTitle; }
    int GetTextId() override { return eEventFitnessOrDanceDesc; }
    int GetChoiceAId() override { return eEventFitnessOrDanceChoiceA; }
    int GetChoiceBId() override { return eEventFitnessOrDanceChoiceB; }

protected:
    int ResultA() override { return 2397; }
    int ResultB() override { return 2398; }
    void ApplyA() override;
    void ApplyB() override;
};
