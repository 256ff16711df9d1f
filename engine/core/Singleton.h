#pragma once
// The two singleton component bases.
//
// SceneSingleton<T>::Instance(): the cached instance while it lives; otherwise the first active
// instance in the loaded scenes (objects active in the hierarchy, the component enabled or not),
// logging "There is more than one T in the scene." when there are several; nullptr when none.
// An instance of an unloaded scene is destroyed, so it counts as absent.
//
// PersistentSingleton<T>: on creation, if a live instance exists this object destroys itself;
// otherwise it becomes the instance and survives scene loads. Subclasses that override Awake
// call PersistentSingleton<T>::Awake() first and return when IsDestroyed().

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"

namespace engine {

template <class T>
class SceneSingleton : public Component {
  public:
    static T* Instance() {
        if (T* p = _instance.Get()) return p;
        std::vector<T*> all = FindObjectsOfType<T>();
        if (all.empty()) return nullptr;
        _instance = all.front();
        if (all.size() > 1)
            Log::Error(std::string("There is more than one ") + all.front()->TypeName() + " in the scene.");
        return _instance.Get();
    }

    static inline Ref<T> _instance;
};

template <class T>
class PersistentSingleton : public Component {
  public:
    static T* GetInstance() { return Instance.Get(); }

    void Awake() override {
        T* existing = Instance.Get();
        if (existing && existing != static_cast<T*>(this)) {
            Destroy(&GetObject());
            return;
        }
        Instance = static_cast<T*>(this);
        if (Runtime* rt = Runtime::CurrentOrNull()) rt->Scenes().DontDestroyOnLoad(GetObject());
    }

    static inline Ref<T> Instance;
};

} // namespace engine
