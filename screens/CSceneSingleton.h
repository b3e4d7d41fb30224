#pragma once

// The accessors of a screen that exists at most once: made on first use, kept until the
// game shuts down. Peek never creates it.
template <class T>
class CSceneSingleton {
public:
    static T* GetInstance() {
        if (!s_instance) s_instance = new T();
        return s_instance;
    }
    static T* Get() { return GetInstance(); }
    static T* Peek() { return s_instance; }
    // Harmless when the scene does not exist. The pointer is cleared first, so the
    // scene's destructor never finds itself through the accessor.
    static void DestroyInstance() {
        T* scene = s_instance;
        s_instance = nullptr;
        delete scene;
    }

protected:
    CSceneSingleton() = default;
    ~CSceneSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};
