/*
 * Checks how scenes are built from JSON, replaced, kept and searched. The fixture registers the
 * component types and writes two small scenes; the tests load them and read the order of events
 * from the journal that the Probes share. Loading resolves references between objects before any
 * hook runs, and a scene change asked for during a frame waits for the end of that frame. Other
 * tests cover failed loads, which leave the current scene alone, and searches across the active
 * and the persistent scene.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/core/gadget.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class Scenes : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A scene that names an unregistered component type fails to load, so both types must be
        // registered before any test loads one.
        Gadget::Register();
        RegisterComponent<Probe>("Probe");
        Journal().clear();
        // Left refers to Right/Hand, which comes later and under another root, so the reference
        // can be resolved only when every object exists. Right itself has no Probe and so never
        // appears in the journal.
        WriteContentFile("scenes/First.json", R"({"objects": [
            {"name": "Left", "components": [
              {"type": "Probe"},
              {"type": "Gadget", "label": "left", "target": {"ref": "Right/Hand"},
               "peer": {"ref": "Right/Hand"}}]},
            {"name": "Right", "children": [
              {"name": "Hand", "components": [{"type": "Probe"},
                                             {"type": "Gadget", "label": "hand"}]}]}
        ]})");
        WriteContentFile("scenes/Second.json",
                         R"({"objects": [{"name": "Solo", "components": [{"type": "Probe"}]}]})");
    }
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

TEST_F(Scenes, LoadingBuildsEveryObjectBeforeAwakeThenNotifiesThenStartsNextFrame) {
    // The listener writes into the same journal as the hooks, which lets the test check its place
    // among them: after the last OnEnable and before the first Start.
    int listener = SceneManager::AddSceneLoadedListener(
        [](Scene& scene, LoadSceneMode) { Journal().push_back("loaded " + scene.name()); });
    ASSERT_TRUE(LoadScene("First"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Left.Awake", "Left.OnEnable", "Hand.Awake",
                                                "Hand.OnEnable", "loaded First"}));
    auto* left = FindObject("Left")->GetComponent<Gadget>();
    EXPECT_EQ(left->target.get(), FindObject("Right/Hand")) << "references across roots";
    // Left wakes before Hand, yet its Awake already read Hand's label, so the fields of both
    // objects were filled before the first Awake.
    EXPECT_EQ(left->peerLabelInAwake, "hand");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    StepFrames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Left.Start", "Hand.Start", "Left.Update", "Hand.Update"}));
    // A listener left in place would add lines to the journals of later tests.
    SceneManager::RemoveSceneLoadedListener(listener);
}

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(LoadScene("First"));
    GameObject* keeper = FindObject("Right");
    // Passing a child keeps its whole root: Right moves to the persistent scene together with
    // Hand.
    DontDestroyOnLoad(keeper->Find("Hand"));  // its root goes
    Ref<GameObject> kept(keeper), left(FindObject("Left"));
    StepFrames(1);
    // Left asks for a new scene and for its own destruction in the middle of the frame. Hand still
    // updates afterwards, then the destroy is carried out, and the new scene comes last.
    FindObject("Left")->GetComponent<Probe>()->onUpdate = [](Probe& p) {
        p.onUpdate = nullptr;
        SceneManager::LoadScene("Second");
        Destroy(p.gameObject());
    };
    // Drops the lines from the first load and its first frame.
    Take();
    StepFrames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Left.Update", "Hand.Update",        // Update step
                                        "Left.OnDisable", "Left.OnDestroy",  // deferred destroy
                                        "Solo.Awake", "Solo.OnEnable"}));    // scene load
    EXPECT_FALSE(left);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scene(), &SceneManager::persistentScene());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u) << "Solo and the persistent Hand";
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Solo.Start", "Solo.Update", "Hand.Update"}))
        << "the active scene updates first, then the persistent one";
}

TEST_F(Scenes, MissingOrBrokenScenesLeaveTheCurrentSceneInPlace) {
    ASSERT_TRUE(LoadScene("First"));
    // The missing file is reported by the call itself, with no frame stepped before the error is
    // checked.
    SceneManager::LoadScene("Nowhere");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "Scene \"Nowhere\" cannot be loaded: there is no content/scenes/Nowhere.json");
    WriteContentFile("scenes/Broken.json",
                     R"({"objects": [{"name": "X", "components": [{"type": "Missing"}]}]})");
    logs().Clear();
    EXPECT_FALSE(LoadScene("Broken"));
    // The first message leads to the cause by file, object, component and position in the JSON;
    // the second says that the load as a whole was given up.
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "content/scenes/Broken.json: object \"X\", component Missing: unknown "
                            "component type \"Missing\" (at objects[0].components[0])",
                            "Scene \"Broken\" was not loaded"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_NE(FindObject("Left"), nullptr);
    logs().Clear();
    // Only Gadget's reference is wrong here: no object B exists, and that alone makes the load
    // fail.
    EXPECT_FALSE(LoadSceneJson("Refs", R"({"objects": [{"name": "A", "components": [
        {"type": "Gadget", "target": {"ref": "B"}}]}]})"));
    EXPECT_NE(errors().front().find("no object at \"B\" in the scene"), std::string::npos);
}

TEST_F(Scenes, FindObjectsOfTypeCoversBothScenesAndInactiveObjectsOnRequest) {
    ASSERT_TRUE(LoadScene("First"));
    // From here one Gadget is active in the persistent scene (Left) and one is inactive in the
    // active scene (Hand), so the searches below tell the two conditions apart.
    DontDestroyOnLoad(FindObject("Left"));
    FindObject("Right")->SetActive(false);
    EXPECT_EQ(engine::FindObject("Right/Hand"), nullptr) << "inactive";
    EXPECT_EQ(engine::FindObject("Right/Hand", true), FindObject("Right/Hand"));
    EXPECT_EQ(engine::FindObject("Left"), FindObject("Left")) << "in the persistent scene";
    EXPECT_EQ(FindObjectsOfType<Gadget>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Gadget>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Gadget>()->label, "left");
    // With inactive objects included, Hand is found ahead of Left because the active scene is
    // searched before the persistent one.
    EXPECT_EQ(FindObjectOfType<Gadget>(true)->label, "hand") << "active scene first";
    FindObject("Left")->GetComponent<Gadget>()->SetEnabled(false);
    EXPECT_EQ(FindObjectsOfType<Gadget>().size(), 1u) << "disabled components count";
}

}  // namespace
}  // namespace engine::testing
