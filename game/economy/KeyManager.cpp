/*
 * Turns stored keys into cash through a panel of boxes. The key count is kept in PlayersPrefs and
 * read afresh at each step, so the icons and the offer follow the saved value. Enabling the
 * component or adding a key leads to ShowKeyPanel, which from three keys on opens the panel with
 * its boxes closed. Openbox then spends one key per box and shows the video button once none is
 * left; GiveKeysReward refills the keys and closes the boxes. The interactable flag of a box's
 * button is the only record here of whether that box has been opened.
 */
#include "game/economy/KeyManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/PlayersPrefs.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/Data_GF.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Null for an unset reference or an index past the last child, so the helpers below skip
// incomplete boxes and slots. The index must not be negative.
engine::SceneObject* ChildOf(const KeyManager::Obj& parent, int index) {
    engine::SceneObject* p = parent.Get();
    return p && index < p->ChildCount() ? p->Child(index) : nullptr;
}

void SetChildActive(const KeyManager::Obj& parent, int index, bool on) {
    if (engine::SceneObject* c = ChildOf(parent, index)) c->SetActive(on);
}

void SetInteractable(const KeyManager::Obj& box, bool on) {
    if (engine::SceneObject* o = box.Get())
        if (auto* b = o->GetComponent<engine::Button>()) b->interactable = on;
}

// A box without an object or a Button counts as not interactable, so Openbox refuses it before any
// key is spent.
bool Interactable(const KeyManager::Obj& box) {
    engine::SceneObject* o = box.Get();
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable;
}

} // namespace

void KeyManager::OnEnable() {
    ShowKeyPanel();
}

void KeyManager::ShowKeyPanel() {
    // Below three keys this returns without touching the panel; it does not close one that is
    // already open.
    if (PlayersPrefs::GetKeys() < kKeysForChest) return;
    SetActive(Panel, true);
    KeysFiller();
    FillAllBox();
}

void KeyManager::ClosePanel() {
    SetActive(Panel, false);
}

void KeyManager::KeysFiller() {
    // Capped at the three slots: 5 keys light slots 0 to 2, 1 key lights slot 0 only.
    const int shown = std::min(PlayersPrefs::GetKeys(), kKeysForChest);
    for (size_t i = 0; i < KeysBase.size(); ++i) SetChildActive(KeysBase[i], 0, static_cast<int>(i) < shown);
}

void KeyManager::FillAllBox() {
    for (const Obj& box : AllBox) {
        SetInteractable(box, true);
        SetChildActive(box, 1, true);
        SetChildActive(box, 0, false);
    }
}

void KeyManager::Openbox(int BoxNumber) {
    if (BoxNumber < 0 || BoxNumber >= static_cast<int>(AllBox.size())) {
        engine::Log::Errorf("KeyManager: Openbox({}) with {} boxes in AllBox", BoxNumber, AllBox.size());
        return;
    }
    const Obj& box = AllBox[static_cast<size_t>(BoxNumber)];
    // A second tap on an opened box (the button may not be greyed out yet) spends nothing.
    if (!Interactable(box)) return;
    if (PlayersPrefs::GetKeys() >= 1) {
        // Passes 50 and 500 for a reward of 50 to 499, taking the upper bound as exclusive.
        selectedReward = engine::Random::Range(kMinReward, kMaxReward + 1);
        if (BoxNumber < static_cast<int>(RewardedText.size())) {
            if (engine::Text* t = RewardedText[static_cast<size_t>(BoxNumber)].Get())
                t->text = std::to_string(selectedReward);
        } else {
            // A missing text costs only the display; the box still opens and pays.
            engine::Log::Warningf("KeyManager: box {} has no RewardedText entry", BoxNumber);
        }
        // Clearing the flag is what makes the Interactable check above refuse the next tap on this
        // box.
        SetInteractable(box, false);
        SetChildActive(box, 0, true);
        SetChildActive(box, 1, false);
        PlayersPrefs::AddCash(selectedReward);
        PlayersPrefs::SetKeys(PlayersPrefs::GetKeys() - 1);
        KeysFiller();
    }
    // Outside the branch on purpose: it covers the last key just spent (1 - 1 = 0) as well as a
    // tap made with no key at all.
    if (PlayersPrefs::GetKeys() <= 0) SetActive(VideoButton, true);
}

void KeyManager::AddKey() {
    engine::Log::Info("KeyAdded");
    PlayersPrefs::SetKeys(PlayersPrefs::GetKeys() + 1);
    engine::Log::Infof("KeyAdded {}", PlayersPrefs::GetKeys());
    ShowKeyPanel();
}

void KeyManager::AddKeysOnVideo() {
    Data_GF::RequestRewardedAd(RewardedAdType::KeyRefill);
}

void KeyManager::GiveKeysReward() {
    // Sets the count instead of adding to it, so the result is three whatever was held before.
    PlayersPrefs::SetKeys(kKeysForChest);
    KeysFiller();
    FillAllBox();
    SetActive(VideoButton, false);
}

std::vector<std::string> KeyManager::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string at = GetObject().Path() + "/KeyManager: ";
    if (RewardedText.size() != AllBox.size())
        problems.push_back(at + "RewardedText has " + std::to_string(RewardedText.size()) + " entries for " +
                           std::to_string(AllBox.size()) + " boxes in AllBox");
    // Asking for child 1 is enough to prove both looks, since index 1 exists only with at least
    // two children.
    for (size_t i = 0; i < AllBox.size(); ++i)
        if (!ChildOf(AllBox[i], 1))
            problems.push_back(at + "AllBox[" + std::to_string(i) + "] needs an opened look (child 0) and a closed one (child 1)");
    if (static_cast<int>(KeysBase.size()) < kKeysForChest)
        problems.push_back(at + "KeysBase has " + std::to_string(KeysBase.size()) + " slots; the chest shows " +
                           std::to_string(kKeysForChest) + " keys");
    for (size_t i = 0; i < KeysBase.size(); ++i)
        if (!ChildOf(KeysBase[i], 0))
            problems.push_back(at + "KeysBase[" + std::to_string(i) + "] has no key icon (child 0)");
    return problems;
}

namespace {
const int kSceneCheck = engine::AddComponentSceneCheck<KeyManager>();
} // namespace

MS_REGISTER(KeyManager) {
    r.MS_PANEL(Panel, Prompt)
        .MS_FIELD(VideoButton)
        .MS_FIELD(AllBox)
        .MS_FIELD(KeysBase)
        .MS_FIELD(RewardedText)
        .MS_STATE(selectedReward)
        .MS_METHOD(ShowKeyPanel)
        .MS_ANSWER(ClosePanel, Dismiss)
        .MS_ANSWER(Openbox, Take)
        .MS_METHOD(AddKey)
        .MS_ANSWER(AddKeysOnVideo, Rewarded)
        .MS_METHOD(GiveKeysReward)
        .MS_METHOD(FillAllBox)
        .MS_METHOD(KeysFiller);
}

} // namespace game
