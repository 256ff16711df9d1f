#pragma once
// Scene-data arrays indexed at run time are read through here: an index outside the array logs
// one line naming the component and field, and the caller skips that step.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

template <class T>
T* SceneArrayAt(const std::vector<engine::Ref<T>>& list, int index, const char* owner, const char* field) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Errorf("{}.{}: no entry {} (it has {}); step skipped", owner, field, index, list.size());
        return nullptr;
    }
    return list[static_cast<size_t>(index)].Get();
}

/// "<owner>.<field> has N entries, needs at least M" when the array is short.
template <class T>
void CheckMinLength(const std::vector<T>& list, int minimum, const char* owner, const char* field,
                    std::vector<std::string>& problems) {
    if (static_cast<int>(list.size()) < minimum)
        problems.push_back(std::string(owner) + "." + field + " has " + std::to_string(list.size()) +
                           " entries, needs at least " + std::to_string(minimum));
}

} // namespace game
