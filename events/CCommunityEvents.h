#pragma once
#include "events/CIslandEvent.h"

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
    int GetTitleId() override { return 2381; }
    int GetTextId() override { return 2382; }
    int GetChoiceAId() override { return 2383; }
    int GetChoiceBId() override { return 2384; }

protected:
    int ResultA() override { return 2385; }
    int ResultB() override { return 2386; }
    void ApplyA() override;
    void ApplyB() override;
};

// Type 2: balloons for the tree, or a small tax refund counted as earnings.
class CEventArborDay : public CCommunityEvent {
public:
    int GetTitleId() override { return 2387; }
    int GetTextId() override { return 2388; }
    int GetChoiceAId() override { return 2389; }
    int GetChoiceBId() override { return 2390; }

protected:
    int ResultA() override { return 2391; }
    int ResultB() override { return 2392; }
    void ApplyA() override;
    void ApplyB() override;
};

// Type 3: the whole household exercises, or dances.
class CEventFitnessOrDance : public CCommunityEvent {
public:
    int GetTitleId() override { return 2393; }
    int GetTextId() override { return 2394; }
    int GetChoiceAId() override { return 2395; }
    int GetChoiceBId() override { return 2396; }

protected:
    int ResultA() override { return 2397; }
    int ResultB() override { return 2398; }
    void ApplyA() override;
    void ApplyB() override;
};
