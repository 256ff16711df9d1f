/*
 * Sells random unlocks of skins and hairstyles and puts the current item on the store's stage.
 * Both kinds run through the same private steps, Refresh, Show, UnlockRandom and Buy, which take a
 * Group that says whose lists and saved statuses to use; the public methods for skins and
 * hairstyles just pick the Group. Opening a page refreshes the buttons from the saved statuses and
 * then shows the saved selections. A purchase checks the price, what is still locked and the cash
 * before it deducts, then unlocks, refreshes the buttons and shows the new item. Item 0 counts as
 * unlocked without its status being asked.
 */
#include "game/economy/StoreHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/levels/kit/SceneHelpers.h"

#include <string>

namespace game {

namespace {

// Positions count from 0. Reordering a button's children in the scene would make Show and Refresh
// toggle the wrong objects.
constexpr int kSelectedMark = 1;
constexpr int kLockIcon = 2;

// Gives null for an unset parent or one with too few children, so callers can pass scene
// references unchecked.
engine::SceneObject* ChildOf(const StoreHandler::Obj& parent, int index) {
    engine::SceneObject* p = parent.Get();
    return p && index < p->ChildCount() ? p->Child(index) : nullptr;
}

void SetChildActive(const StoreHandler::Obj& parent, int index, bool on) {
    if (engine::SceneObject* c = ChildOf(parent, index)) c->SetActive(on);
}

// Turns a bad index into null. The sign is tested before the cast to size_t, where -1 would become
// a huge position.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

} // namespace

// The skins and the hairstyles behave alike; only their data and keys differ.
struct StoreHandler::Group {
    // Pointers to members, not to objects, so one static Group serves whichever store instance
    // applies it through this.
    ObjectProperties StoreHandler::*items;
    std::vector<int> StoreHandler::*locked;
    // Status 1 means unlocked; any other value is treated as locked.
    int (*status)(int);
    void (*setStatus)(int, int);
    const char* logText;
    const char* what;
};

void StoreHandler::Start() {
    // The price labels are written once, so a later change of UnlockPrice does not reach them.
    for (const auto& t : UnlockPriceTexts)
        if (engine::Text* text = t.Get()) text->text = UIController::CashText(UnlockPrice);
    ShowCash();
    ShowObject(0);
}

void StoreHandler::ShowObject(int num) {
    if (!At(AllObjects, num)) {
        engine::Log::Errorf("StoreHandler: ShowObject({}) with {} pages in AllObjects", num, AllObjects.size());
        return;
    }
    SetAllActive(AllObjects, false);
    SetActive(AllObjects[static_cast<size_t>(num)], true);
    UpdateSkins();
    ShowSkins(PlayersPrefs::GetSkins());
    UpdateHairs();
    ShowHairs(PlayersPrefs::GetHairs());
}

// Only opens items: nothing here makes a button unusable again or brings a lock icon back, so the
// scene has to start with the locked look.
void StoreHandler::Refresh(const Group& g) {
    const auto& buttons = (this->*g.items)._buttonsObject;
    for (int n = 0; n < static_cast<int>(buttons.size()); ++n) {
        if (n != 0 && g.status(n) != 1) continue;
        const Obj& b = buttons[static_cast<size_t>(n)];
        if (engine::SceneObject* o = b.Get())
            if (auto* button = o->GetComponent<engine::Button>()) button->interactable = true;
        SetChildActive(b, kLockIcon, false);
    }
}

void StoreHandler::Show(const Group& g, int value) {
    const ObjectProperties& items = this->*g.items;
    if (!At(items._3dObject, value)) {
        // A saved selection from a bigger store, or a bad button binding: wear the default.
        engine::Log::Errorf("StoreHandler: no {} {} among {} models; showing {} 0", g.what, value,
                            items._3dObject.size(), g.what);
        // With 5 models a saved 7 becomes 0. An empty model list also ends at 0, which is why the
        // lookups below test the index again.
        value = 0;
    }
    for (const Obj& b : items._buttonsObject) SetChildActive(b, kSelectedMark, false);
    SetAllActive(items._3dObject, false);
    // Looked up apart from the model because the two lists can differ in length; a model without a
    // button is still shown.
    if (const Obj* b = At(items._buttonsObject, value)) SetChildActive(*b, kSelectedMark, true);
    if (const Obj* m = At(items._3dObject, value)) SetActive(*m, true);
    // Off first, so that an effect which plays on activation plays for every change.
    SetActive(ChangeEffect, false);
    SetActive(ChangeEffect, true);
}

// Neither charges nor shows the item; Buy does both around this call.
int StoreHandler::UnlockRandom(const Group& g) {
    std::vector<int>& locked = this->*g.locked;
    // Rebuilt from the saved statuses on each call, so an item unlocked earlier cannot be drawn
    // again.
    locked.clear();
    const int models = static_cast<int>((this->*g.items)._3dObject.size());
    for (int n = 1; n < models; ++n)
        if (g.status(n) != 1) locked.push_back(n);
    if (locked.empty()) return -1;
    // RandomNum is a position in the list, not an item number: with items 2, 5 and 6 locked, a
    // draw of 1 unlocks item 5. Indexing with it relies on Range excluding its upper bound.
    RandomNum = engine::Random::Range(0, static_cast<int>(locked.size()));
    const int item = locked[static_cast<size_t>(RandomNum)];
    engine::Log::Info(g.logText + std::to_string(item));
    // Saved before Refresh, which reads the status to decide which buttons to open.
    g.setStatus(item, 1);
    Refresh(g);
    return item;
}

void StoreHandler::Buy(const Group& g) {
    if (UnlockPrice <= 0) {
        engine::Log::Errorf("StoreHandler: UnlockPrice is {}; unlocks are never free", UnlockPrice);
        return;
    }
    // Searches the same range as UnlockRandom, so cash is not taken when that would find nothing.
    // The loop ends at the first locked item.
    bool anyLocked = false;
    const int models = static_cast<int>((this->*g.items)._3dObject.size());
    for (int n = 1; n < models && !anyLocked; ++n) anyLocked = g.status(n) != 1;
    if (!anyLocked) {
        engine::Log::Infof("StoreHandler: every {} is unlocked; nothing to buy", g.what);
        return;
    }
    // The saved cash at this moment decides: the wheel or a chest may have changed it while the
    // store was open.
    const int cash = PlayersPrefs::GetCash();
    // Cash equal to the price is enough: 1000 pays a price of 1000 and leaves 0.
    if (cash < UnlockPrice) {
        engine::Log::Infof("StoreHandler: {} cash, an unlock costs {}", cash, UnlockPrice);
        return;
    }
    PlayersPrefs::DeductCash(UnlockPrice);
    const int item = UnlockRandom(g);
    ShowCash();
    if (item >= 0) Show(g, item);
}

void StoreHandler::ShowCash() {
    if (engine::Text* t = CashValue.Get()) t->text = UIController::CashText(PlayersPrefs::GetCash());
}

void StoreHandler::UpdateSkins() {
    Refresh(SkinGroup());
}
void StoreHandler::UpdateHairs() {
    Refresh(HairGroup());
}
void StoreHandler::ShowSkins(int value) {
    Show(SkinGroup(), value);
}
void StoreHandler::ShowHairs(int value) {
    Show(HairGroup(), value);
}
// Gives a skin away: no price, no charge, and the stage keeps the model it was showing.
void StoreHandler::UnlockRandomSkin() {
    UnlockRandom(SkinGroup());
}
void StoreHandler::UnlockRandomHairs() {
    UnlockRandom(HairGroup());
}
void StoreHandler::BuyRandomSkin() {
    Buy(SkinGroup());
}
void StoreHandler::BuyRandomHair() {
    Buy(HairGroup());
}

// Built on the first call and shared by later ones. It holds only pointers, so no state of a
// particular store lives in it.
const StoreHandler::Group& StoreHandler::SkinGroup() {
    static const StoreHandler::Group g{&StoreHandler::Skins, &StoreHandler::LockedSkins,
                                       &PlayersPrefs::GetSkinStatus, &PlayersPrefs::SetSkinStatus,
                                       "RandomSkins is ", "skin"};
    return g;
}
const StoreHandler::Group& StoreHandler::HairGroup() {
    static const StoreHandler::Group g{&StoreHandler::Hairs, &StoreHandler::LockedHairs,
                                       &PlayersPrefs::GetHairStatus, &PlayersPrefs::SetHairStatus,
                                       "RandomHairs is ", "hairstyle"};
    return g;
}

std::vector<std::string> StoreHandler::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string at = GetObject().Path() + "/StoreHandler: ";
    const auto group = [&](const ObjectProperties& items, const char* name) {
        const size_t models = items._3dObject.size(), buttons = items._buttonsObject.size();
        if (models == 0) problems.push_back(at + name + " has no items (item 0 is always available)");
        if (models != buttons)
            problems.push_back(at + name + " has " + std::to_string(models) + " models in _3dObject and " +
                               std::to_string(buttons) + " buttons in _buttonsObject");
        for (size_t i = 0; i < models; ++i)
            if (!items._3dObject[i].Get())
                problems.push_back(at + name + "._3dObject[" + std::to_string(i) + "] is not set");
        for (size_t i = 0; i < buttons; ++i) {
            const Obj& b = items._buttonsObject[i];
            // Asking for child 2 covers child 1 and an unset button as well, because ChildOf gives
            // null for both. The next branch can therefore use b directly.
            if (!ChildOf(b, kLockIcon))
                problems.push_back(at + name + "._buttonsObject[" + std::to_string(i) +
                                   "] needs a selection mark (child 1) and a lock icon (child 2)");
            else if (!b->GetComponent<engine::Button>())
                problems.push_back(at + name + "._buttonsObject[" + std::to_string(i) + "] has no Button");
        }
    };
    group(Skins, "Skins");
    group(Hairs, "Hairs");
    if (AllObjects.empty()) problems.push_back(at + "AllObjects has no page to show");
    for (size_t i = 0; i < AllObjects.size(); ++i)
        if (!AllObjects[i].Get()) problems.push_back(at + "AllObjects[" + std::to_string(i) + "] is not set");
    if (UnlockPrice <= 0)
        problems.push_back(at + "UnlockPrice is " + std::to_string(UnlockPrice) + "; an unlock must cost cash");
    return problems;
}

namespace {
// Exists for its initialiser, which adds the check during static initialisation; the value is not
// read.
const int kSceneCheck = engine::AddComponentSceneCheck<StoreHandler>();
} // namespace

MS_REGISTER(StoreHandler) {
    r.MS_FIELD(Skins)
        .MS_FIELD(Hairs)
        .MS_FIELD(AllObjects)
        .MS_FIELD(ChangeEffect)
        .MS_STATE(LockedSkins)
        .MS_STATE(RandomNum)
        .MS_STATE(LockedHairs)
        .MS_FIELD(UnlockPrice)
        .MS_FIELD(UnlockPriceTexts)
        .MS_FIELD(CashValue)
        .MS_METHOD(ShowObject)
        .MS_METHOD(UpdateSkins)
        .MS_METHOD(UpdateHairs)
        .MS_METHOD(ShowSkins)
        .MS_METHOD(ShowHairs)
        .MS_METHOD(UnlockRandomSkin)
        .MS_METHOD(UnlockRandomHairs)
        .MS_METHOD(BuyRandomSkin)
        .MS_METHOD(BuyRandomHair);
}

} // namespace game
