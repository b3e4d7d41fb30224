#pragma once
#include <cstdint>
#include <span>

// The household's food stock and its delivery subscription.
//
// Game thread only.
class theFoodPantry {
public:
    static constexpr uint32_t kBlockSize = 16;
    static constexpr int kMealTypes = 4;
    static constexpr int kFoodPerDay = 500;

    static theFoodPantry& Get();

    // Food = 50 + RandomInt(50); unless kept, the subscription and the meal flags clear.
    void Reset(bool keepSubscription);
    int32_t GetFood() const { return m_food; }
    bool IsSubscribed();
    void StartSubscription();
    // Delivers the food of every whole game day since the last delivery.
    void CatchUpDeliveries();
    // Changes the stock; it never drops below 0 nor overflows.
    void AddFood(int32_t delta);
    void SetMealServed(int meal);
    bool IsMealServed(int meal) const;
    uint32_t GetLastDeliveryTime() const { return m_lastDelivery; }

    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void Save(std::span<uint8_t> block);

    void SetFoodForTest(int32_t food) { m_food = food; }
    void SetLastDeliveryForTest(uint32_t t) { m_lastDelivery = t; }

private:
    void Deliver(uint32_t days);

    int32_t m_food = 0;
    bool m_subscribed = false;
    uint32_t m_lastDelivery = 0;
    uint8_t m_mealServed[kMealTypes] = {};
};
