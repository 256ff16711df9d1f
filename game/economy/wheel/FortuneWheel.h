#pragma once
// The fortune wheel on its own panel. A spin is paid from the saved spin count, from cash or by
// the free spin of the timer (the three switches are scene data, tried in that order); with none
// the spin button offers two spins for a rewarded advertisement. The wheel turns for `duration`
// seconds along `animationCurve` to one of 12 multiples of the sector angle plus whole turns; the
// sector whose trigger met the pointer last is the prize, offered on the win panel as it is or
// doubled for an advertisement. Lights blink while the wheel stands and chase while it turns; the
// pegs tick through five audio sources.
//
// The cash shown (`Coins`) is re-read from the saved cash before a cash spin is tested or
// charged and before a prize is added, so cash spent elsewhere since the panel opened counts.

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class TimerForSpin;
class WheelPart;
class DotLight;

class FortuneWheel : public engine::SceneSingleton<FortuneWheel> {
    MS_COMPONENT(FortuneWheel)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    /// Audio sources the pegs' ticks share; a tick with all of them busy is skipped.
    static constexpr int kTickSources = 5;
    /// A spin stops on one of this many multiples of the sector angle.
    static constexpr int kStopPositions = 12;
    static inline const std::string kLostLabel = "lost";
    static inline const std::string kJackpotLabel = "5000";

    // [SECTION] Scene data
    /// Label of each sector in sector order ("lost" loses, "5000" is the jackpot).
    std::vector<std::string> prizes = std::vector<std::string>(8);
    /// Cash of each sector, same order as `prizes`.
    std::vector<int> prizesRewardVal = std::vector<int>(8, 0);
    std::vector<Obj> winParticles;
    Obj BackBtn;
    engine::AssetRef<engine::AudioClip> tingSound;
    /// Whole turns added to every spin.
    int speedMultiplier = 3;
    /// Seconds a spin lasts.
    int duration = 5;
    bool timedTurn = false;
    bool availableTurn = true;
    bool coinsTurn = false;
    int cost = 300;
    /// Light off (0) and on (1): texture names.
    std::vector<std::string> illuminatiDots;
    /// The spin's easing over [0, 1]: 0 at the start, 1 at the end.
    engine::AnimationCurve animationCurve;
    engine::Ref<engine::Button> spinButton;
    Obj Arrow, Shine, VideoIcon, CoinsAnim, currencyObj;
    engine::Ref<engine::Text> coinsText, selectedText;
    engine::Ref<engine::Image> selectedImage;
    engine::Ref<TimerForSpin> timer4Spin;
    Obj wheelToRotate, wheelPartsParent, lightsParent;
    Obj winPanel, DoubleRewardButton, TryAgainButton;
    engine::Ref<engine::Text> winPanalText;
    engine::Ref<engine::Image> winPanalImage, winPanalJackPotImage;

    // [SECTION] State
    /// The prize offered on the win panel.
    int currentRewardval = 0;
    /// The spin count in memory; mirrors the saved "Spins".
    int spinAvailable = 2;
    /// The picture of the sector last under the pointer.
    std::string selectedSprite;
    /// Steps of the blinking light pattern so far.
    int count = 0;
    bool spinning = false;
    float anglePerReward = 0;
    float anglePerLight = 0;
    /// How the next press of the spin button is paid: 1 free timed spin, 2 a saved spin, 3 cash.
    int spinType = 0;
    int _selectReward = 0;
    int _coins = 0;
    std::vector<engine::Ref<engine::AudioSource>> audSource;
    std::vector<engine::Ref<WheelPart>> wheelParts;
    std::vector<engine::Ref<DotLight>> lightObjs;
    std::vector<std::string> dots;

    void Awake() override;
    void OnEnable() override;

    // [SECTION] Properties
    [[nodiscard]] int SelectedReward() const { return _selectReward; }
    /// Clamped to the prizes; while spinning shows the sector's label and picture in place of the
    /// status line, the arrow and its shine, otherwise the reverse.
    void SetSelectedReward(int value);
    [[nodiscard]] int Coins() const { return _coins; }
    /// Also writes `coinsText`.
    void SetCoins(int value);
    [[nodiscard]] int rewardCount() const { return static_cast<int>(prizes.size()); }
    [[nodiscard]] int lightCount() const { return static_cast<int>(lightObjs.size()); }
    /// A random stop position, 0 to 11.
    [[nodiscard]] static int targetToStopOn();
    /// The label of sector `index`, "" outside the prizes.
    [[nodiscard]] std::string PrizeLabel(int index) const;

    // [SECTION] Controls and rewards
    void onClickSpinNow();
    /// The win panel's claim button.
    void GiveReward();
    /// The win panel's double button: asks for a rewarded advertisement.
    void WatchVideoSpinReward();
    /// Asks for a rewarded advertisement for two spins.
    void WatchVideoToSpin();
    void BackPressed();
    /// Reward of FortuneWheelSpins: two spins, one of which starts a spin at once.
    void AwardSpins();
    /// Reward of FortuneWheelRewardDouble: the prize doubled.
    void GiveDoubleReward();
    void AddCoins();
    void AddSpin();
    void AddSpins();

    // [SECTION] The wheel
    /// Picks how the next press is paid and writes the status line.
    void CheckSpinAvailable();
    void StartSpin();
    /// Stops every sequence of the wheel, turns the lights off, then blinks (standing) or chases.
    void AnimateWheel(bool playAnim);
    /// A peg's tick on the first free audio source.
    void PlayHitClip();
    void HitStart(const std::string& sp);
    void ShowWinPanal();
    /// "{0:n0}": group separators, no decimals.
    [[nodiscard]] static std::string GetValueFormated(int val);
    /// Called by a sector whose trigger met the pointer.
    void SectorUnderPointer(const WheelPart& part);

    /// What the scene must give the wheel; one line per problem, for the asset checker.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    engine::TimedSequence RotateWheel(float time, float maxAngle);
    engine::TimedSequence ShowHideParticles();
    engine::TimedSequence IncrementCoroutine(engine::Ref<engine::Text> l, int targetValue, int startingValue);
    engine::TimedSequence PlayAnimationWhenStationary();
    engine::TimedSequence LightAnimDuringSpinning(int index);
    void SetLight(int index, int dot);
    void Claim(int value);
    [[nodiscard]] const std::string& Dot(int i) const;
    void SetStatus(const std::string& text);
    void SetSpinInteractable(bool on);
    /// Nothing to win: logged, and no spin is paid for.
    [[nodiscard]] bool HasPrizes() const;
    /// A prize is waiting on the win panel (guards a second report of the same reward).
    bool offering_ = false;
};

} // namespace game
