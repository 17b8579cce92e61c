/*
 * Checks how JSON object templates become live objects: parsing, instantiation, copying of live
 * objects and inclusion of one template in another. The tests share a fixture that registers the
 * component types and writes a text asset before the test body runs. One sample text, kMachine,
 * feeds both the instantiation test and the copy test, so a change to it must suit both. Failed
 * parses are checked through the errors they hand back, and a failed load through the errors the
 * fixture collects.
 */
#include <gtest/gtest.h>

#include "engine/core/object_template.h"
#include "tests/engine/core/gadget.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class Templates : public EngineFixture {
  protected:
    // Gadget and Marker must be registered before a template naming them is parsed, since an
    // unknown component type is a load error.
    void SetUp() override {
        EngineFixture::SetUp();
        Gadget::Register();
        RegisterComponent<Marker>("Marker");
        // The template asks for "Notes/Readme", so the lookup has to ignore both the letter case
        // and the file extension.
        WriteContentFile("Notes/readme.txt", "hello");
    }
    // The load errors of a template text named "test.json".
    std::vector<std::string> ErrorsOf(std::string_view json) {
        std::vector<std::string> errors;
        // A null result is part of the contract for a bad template. EXPECT rather than ASSERT lets
        // the function go on and return the errors, which ASSERT could not do in a non-void
        // function.
        EXPECT_EQ(ObjectTemplate::Parse(json, "test.json", &errors), nullptr);
        return errors;
    }
};

// References are paths below the root and leave out the root's own name: "Body/Text" starts at a
// child of Machine. The root's peer and the peer of Text point at each other, which forces
// references to be resolved after both objects exist.
constexpr std::string_view kMachine = R"({
  "name": "Machine",
  "position": [1, 2, 3], "scale": 2, "rotation": 45,
  "components": [
    {"type": "Gadget", "flag": true, "count": 7, "speed": 1.5, "label": "root",
     "size": [10, 20], "offset": [1, 2], "tint": "#FF800040", "mood": "Tense",
     "steps": [3, 1, 2], "target": {"ref": "Body/Text"}, "peer": {"ref": "Body/Text"},
     "list": [{"ref": ""}, {"ref": "Body"}, null], "notes": {"asset": "Notes/Readme"},
     "clips": [{"name": "door"}, {"volume": 0.5, "name": "bell"}]}
  ],
  "children": [
    {"name": "Body",
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10]},
     "children": [
       {"name": "Text", "components": [
         {"type": "Gadget", "label": "text", "tint": [0.5, 0.25, 1], "peer": {"ref": ""}},
         {"type": "Marker", "enabled": false}]}
     ]},
    {"name": "Hidden", "active": false, "components": [{"type": "Marker"}]}
  ]
})";

TEST_F(Templates, EveryFieldKindIsSetAndReferencesPointIntoEachInstance) {
    auto first = InstantiateJson(kMachine);
    auto second = InstantiateJson(kMachine);
    ASSERT_TRUE(first && second);

    auto* g = first->GetComponent<Gadget>();
    GameObject* text = first->Find("Body/Text");
    ASSERT_TRUE(g && text);
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, 7);
    EXPECT_FLOAT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->label, "root");
    EXPECT_EQ(g->size, (Vector2{10, 20}));
    // Two numbers are enough for a Vector3 field; z stays 0.
    EXPECT_EQ(g->offset, (Vector3{1, 2, 0}));
    // The colour text holds red, green, blue and alpha as hex pairs: 80 is 128 and 40 is 64, each
    // divided by 255.
    EXPECT_NEAR(g->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(g->tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(g->mood, Mood::Tense);
    EXPECT_EQ(g->steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(g->target.get(), text);
    EXPECT_EQ(g->peer.get(), text->GetComponent<Gadget>());
    ASSERT_EQ(g->list.size(), 3u);
    // An empty path means the template's root, and a null entry keeps its place in the list as an
    // empty reference, so the size is still 3.
    EXPECT_EQ(g->list[0].get(), first);
    EXPECT_EQ(g->list[1].get(), first->Find("Body"));
    EXPECT_FALSE(g->list[2]);
    ASSERT_TRUE(g->notes);
    EXPECT_EQ(g->notes->text(), "hello");
    ASSERT_EQ(g->clips.size(), 2u);
    EXPECT_EQ(g->clips[0].name, "door");
    // The first clip gives no volume and ends up with 1.
    EXPECT_FLOAT_EQ(g->clips[0].volume, 1);
    EXPECT_FLOAT_EQ(g->clips[1].volume, 0.5f);
    EXPECT_EQ(g->peerLabelInAwake, "text") << "references are set before Awake";
    EXPECT_EQ(text->GetComponent<Gadget>()->peer.get(), g);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(text->GetComponent<Gadget>()->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_FALSE(text->GetComponent<Marker>()->enabled());

    EXPECT_EQ(first->transform().localPosition, (Vector3{1, 2, 3}));
    // A single number for scale is spread over the three axes.
    EXPECT_EQ(first->transform().localScale, (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(first->transform().localRotation, 45);
    // Only an object with a "rect" entry is expected to have a rect transform: Body has one, the
    // root has none.
    ASSERT_NE(first->Find("Body")->rectTransform(), nullptr);
    EXPECT_EQ(first->Find("Body")->rectTransform()->sizeDelta, (Vector2{-20, -10}));
    EXPECT_EQ(first->rectTransform(), nullptr);
    EXPECT_FALSE(first->Find("Hidden")->activeSelf());

    auto* g2 = second->GetComponent<Gadget>();
    EXPECT_EQ(g2->target.get(), second->Find("Body/Text")) << "each copy refers to itself";
    EXPECT_TRUE(errors().empty());
}

TEST_F(Templates, LoadErrorsNameFileObjectPathAndField) {
    struct Case {
        std::string json;
        std::string expected;  // the start of the one error
    };
    // Wraps the fields in a Gadget on the child C, hence the path "R/C" in the messages. The
    // sibling Body has no components, so a reference to it as an object resolves while one to its
    // Gadget cannot.
    auto gadget = [](std::string fields) {
        return R"({"name": "R", "children": [{"name": "Body"},
                  {"name": "C", "components": [{"type": "Gadget", )" +
               fields + "}]}]}";
    };
    std::vector<Case> cases = {
        {R"({"name": "R", "components": [{"type": "Nope"}]})",
         "test.json: object \"R\", component Nope: unknown component type \"Nope\""},
        {gadget(R"("sped": 1)"),
         "test.json: object \"R/C\", component Gadget, field \"sped\": "
         "unknown field (Gadget has: enabled, flag, count"},
        {gadget(R"("count": "three")"),
         "test.json: object \"R/C\", component Gadget, field \"count\": "},
        {gadget(R"("mood": "Angry")"),
         "test.json: object \"R/C\", component Gadget, field \"mood\": unknown value \"Angry\", "
         "expected one of Calm, Tense"},
        {gadget(R"("target": {"ref": "Body/Nope"})"),
         "test.json: object \"R/C\", component Gadget, field \"target\": missing reference: no "
         "object at \"Body/Nope\" below the template's root"},
        {gadget(R"("peer": {"ref": "Body"})"),
         "test.json: object \"R/C\", component Gadget, field \"peer\": missing reference: the "
         "object at \"Body\" has no Gadget"},
        {gadget(R"("target": "Body")"),
         "test.json: object \"R/C\", component Gadget, field \"target\": expected a reference"},
        {gadget(R"("notes": {"asset": "Notes/Missing"})"),
         "test.json: object \"R/C\", component Gadget, field \"notes\": asset \"Notes/Missing\" "
         "of type TextAsset not found"},
        {gadget(R"("tint": "#12345")"),
         "test.json: object \"R/C\", component Gadget, field \"tint\": expected a colour"},
        {gadget(R"("size": [1, 2, 3])"),
         "test.json: object \"R/C\", component Gadget, field \"size\": expected a vector [x, y]"},
        {gadget(R"("clips": [{"name": "a", "loud": true}])"),
         "test.json: object \"R/C\", component Gadget, field \"clips\": unknown field 'loud' "
         "(expected name, volume) (at children[1].components[0].clips[0].loud)"},
        {R"({"name": "R", "colour": 1})", "test.json: object \"R\": unknown key 'colour'"},
        {R"({"children": []})", "test.json: object: missing field 'name'"},
        {R"({"name": "R", "components": [{"type": "Gadget",)", "test.json:1:"},
    };
    // Each text must give exactly one error. Only its start is compared, so the rest, such as the
    // remaining field names or the JSON parser's own wording, may change freely.
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.json);
        auto errs = ErrorsOf(tc.json);
        ASSERT_EQ(errs.size(), 1u) << (errs.empty() ? "" : errs[0] + " / " + errs.back());
        EXPECT_EQ(errs[0].substr(0, tc.expected.size()), tc.expected) << errs[0];
    }
}

// Three faults, three errors: the unknown type, the bool given for count and the string given for
// speed. Parsing has to go on after a bad component and after a bad field.
TEST_F(Templates, EveryErrorOfAFileIsReported) {
    auto errs = ErrorsOf(R"({"name": "R", "components": [{"type": "Nope"},
        {"type": "Gadget", "count": true, "speed": "fast"}]})");
    EXPECT_EQ(errs.size(), 3u);
}

TEST_F(Templates, CopiesOfLiveObjectsMapInnerReferencesAndKeepOuterOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = InstantiateJson(kMachine);
    ASSERT_NE(original, nullptr);
    auto* g = original->GetComponent<Gadget>();
    // These edits make the live object differ from its template, so a copy built from the template
    // text instead of the current state would fail the checks below.
    g->list.push_back(outside);
    g->count = 99;
    original->Find("Hidden")->SetActive(true);

    // Copying a component copies the object it sits on, here Text alone, and puts it below the
    // given parent.
    auto* copyGadget = Instantiate(*original->Find("Body/Text")->GetComponent<Gadget>(), outside);
    ASSERT_NE(copyGadget, nullptr);
    EXPECT_EQ(copyGadget->gameObject()->parent(), outside);
    EXPECT_EQ(copyGadget->peer.get(), g) << "a reference outside the copied tree stays";

    GameObject* copy = Instantiate(*original);
    auto* cg = copy->GetComponent<Gadget>();
    EXPECT_EQ(cg->count, 99);
    EXPECT_EQ(cg->clips[1].name, "bell");
    EXPECT_EQ(cg->target.get(), copy->Find("Body/Text"));
    // Goes from the copied root to the copied Text and back; a reference left on the original
    // would not return to cg.
    EXPECT_EQ(cg->peer->peer.get(), cg);
    EXPECT_EQ(cg->list.back().get(), outside);
    EXPECT_TRUE(copy->Find("Hidden")->activeSelf());
    EXPECT_FALSE(copy->Find("Body/Text")->GetComponent<Marker>()->enabled());
    EXPECT_EQ(copy->Find("Body")->rectTransform()->sizeDelta, (Vector2{-20, -10}));
}

TEST_F(Templates, TemplatesIncludeTemplatesFromTheResourceStore) {
    WriteContentFile("Templates/Lamp.json", R"({"name": "Lamp", "children": [
        {"name": "Bulb", "components": [{"type": "Gadget", "label": "bulb",
                                         "target": {"ref": ""}}]}]})");
    // A template that includes itself must fail to load with an error instead of recursing without
    // end.
    WriteContentFile("Templates/Self.json", R"({"template": "Templates/Self"})");
    // The second child gives no name and so keeps "Lamp" from the included file, while the first
    // replaces it with "Left". Paths in the outer template use the replaced name.
    GameObject* room = InstantiateJson(R"({"name": "Room", "children": [
        {"template": "Templates/Lamp", "name": "Left", "position": [5, 0]},
        {"template": "templates/lamp"}],
      "components": [{"type": "Gadget", "target": {"ref": "Left/Bulb"}}]})");
    ASSERT_NE(room, nullptr);
    GameObject* left = room->Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().localPosition.x, 5);
    EXPECT_EQ(room->GetComponent<Gadget>()->target.get(), left->Find("Bulb"));
    EXPECT_EQ(left->Find("Bulb")->GetComponent<Gadget>()->target.get(), left)
        << "an included template's references stay relative to its own root";
    EXPECT_NE(room->Find("Lamp/Bulb"), nullptr);

    EXPECT_EQ(ObjectTemplate::Load("Templates/Self"), nullptr);
    EXPECT_FALSE(errors().empty());
    // Both spellings must yield the same pointer, so the cache key cannot depend on letter case.
    EXPECT_EQ(ObjectTemplate::Load("Templates/Lamp"), ObjectTemplate::Load("TEMPLATES/lamp"))
        << "loaded once, shared";
}

}  // namespace
}  // namespace engine::testing
