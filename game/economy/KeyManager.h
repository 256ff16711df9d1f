#pragma once
// The key chest. Keys are earned one per completed level (LevelKeyReward); once the player holds
// three, the chest's panel of boxes opens whenever the chest is shown (the level HUD shows it at
// the start of each level, and the third key opens it at once). Each key opens one box for 50 to
// 499 cash. When the keys run out, a button offers three new keys for a rewarded advertisement.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class KeyManager : public engine::SceneSingleton<KeyManager> {
    MS_COMPONENT(KeyManager)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    static constexpr int kKeysForChest = 3;
    static constexpr int kMinReward = 50;
    static constexpr int kMaxReward = 499;

    // [SECTION] Scene data
    Obj Panel;
    /// The offer of three new keys (a rewarded advertisement).
    Obj VideoButton;
    /// The box buttons: child 0 the opened look, child 1 the closed look.
    std::vector<Obj> AllBox;
    /// The three key slots: child 0 of each is the key icon.
    std::vector<Obj> KeysBase;
    /// One per box: the cash the box gave.
    std::vector<engine::Ref<engine::Text>> RewardedText;

    // [SECTION] State
    /// Cash of the last opened box.
    int selectedReward = 0;

    void OnEnable() override;

    /// Opens the panel when the player holds three keys or more.
    void ShowKeyPanel();
    void ClosePanel();
    /// Spends a key on box `BoxNumber` for a random amount of cash. Without a key it changes
    /// nothing and shows the offer; an opened box or a number outside the boxes is refused.
    void Openbox(int BoxNumber);
    /// One key more (a completed level); opens the panel at three.
    void AddKey();
    /// The offer's button: asks for a rewarded advertisement; the keys come with its reward.
    void AddKeysOnVideo();
    /// The reward of that advertisement: three keys and every box closed again.
    void GiveKeysReward();
    /// Every box interactable, closed look shown.
    void FillAllBox();
    /// The key icons of the first min(keys, 3) slots.
    void KeysFiller();

    /// What the scene must give the chest (a text per box, both looks per box, an icon per key
    /// slot); one line per problem, for the asset checker.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;
};

} // namespace game
