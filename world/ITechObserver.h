#pragma once
#include <cstdint>

// Receives notifications about the household's technology (two values whose meaning
// belongs to the sender). Observers that have nothing to do with them ignore them.
class ITechObserver {
public:
    virtual void OnTechEvent(int32_t a, int32_t b) {
        (void)a;
        (void)b;
    }

protected:
    ~ITechObserver() = default;
};
