// A tiny component that scenario-runner tests drive through buttons, calls and fields.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"

namespace {

// Its two fields and three methods are reachable by name through the registration below, so a new
// member has to be listed there as well.
class ScenarioProbe : public engine::Component {
    MS_COMPONENT(ScenarioProbe)
  public:
    int count = 0;
    std::string label;

    void Add(int n) {
        count += n;
        engine::Log::Infof("probe now {}", count);
        // Both lookups may come back empty: in a scene without that text, the count still changes
        // and is still logged.
        if (auto* root = GetObject().GetScene()->Find("Canvas/CountText"))
            if (auto* t = root->GetComponent<engine::Text>()) t->text = std::to_string(count);
    }
    void SaveCount() { engine::Runtime::Current().GetService<engine::PrefsStore>()->SetInt("ProbeCount", count); }
    // Loads by build index, so the scene list in use needs a second entry.
    void GoNext() { engine::Runtime::Current().Scenes().LoadScene(1); }
};

} // namespace

MS_REGISTER(ScenarioProbe) {
    r.MS_FIELD(count)
        .MS_FIELD(label)
        .MS_METHOD(Add)
        .MS_METHOD(SaveCount)
        .MS_METHOD(GoNext);
}
