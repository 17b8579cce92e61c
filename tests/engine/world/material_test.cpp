// Materials: typed properties, texture placement, per-renderer copies and material files.
#include "engine/world/material.h"

#include <gtest/gtest.h>

#include "engine/services/resources.h"
#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

// Checks materials from three sides: as a set of typed properties, as something renderers share or
// copy, and as JSON files. The first test works on a lone material. The second gives one material
// to two renderers and follows which changes reach whom once one of them has asked for its own
// copy. The last writes files into the scratch content folder, loads them through Resources and
// matches the warning that each kind of mistake produces.
class MaterialTest : public engine::testing::WorldFixture {};

}  // namespace

TEST_F(MaterialTest, PropertiesAreTypedAndGettersFallBack) {
    Material m("Custom/Wave");
    EXPECT_FALSE(m.HasProperty("_Speed"));
    // A missing property gives the fallback passed in, and reading it does not fail.
    EXPECT_EQ(m.GetFloat("_Speed", 3), 3);
    m.SetFloat("_Speed", 2);
    m.SetVector("_Wave", {1, 2, 3, 4});
    m.SetColor("_Tint", {0.5f, 0, 0, 1});
    auto texture = std::make_shared<Texture>(2, 2);
    m.SetTexture("_RampTex", texture);
    EXPECT_TRUE(m.HasProperty("_Speed"));
    EXPECT_EQ(m.GetFloat("_Speed"), 2);
    EXPECT_EQ(m.GetVector("_Wave"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(m.GetColor("_Tint"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(m.GetTexture("_RampTex"), texture);
    // Asked for with another type, a property gives the default.
    EXPECT_EQ(m.GetFloat("_Wave", -1), -1);
    // With no fallback passed, a colour defaults to white and a texture to null.
    EXPECT_EQ(m.GetColor("_Speed"), Color::White());
    EXPECT_EQ(m.GetTexture("_Speed"), nullptr);
    // Setting with another type replaces it.
    m.SetColor("_Speed", Color::Black());
    EXPECT_EQ(m.GetColor("_Speed"), Color::Black());
    // A name holds one value of one type, so the float set earlier is gone.
    EXPECT_EQ(m.GetFloat("_Speed", -1), -1);

    EXPECT_EQ(m.mainTextureScale(), (Vector2{1, 1}));
    m.SetMainTextureOffset({0.25f, 0.5f});
    m.SetMainTextureScale({2, 3});
    // Scale and offset live together in one vector property, scale in x and y, offset in z and w.
    // Setting the scale after the offset has to leave the offset alone.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{2, 3, 0.25f, 0.5f}));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, 0.5f}));
}

TEST_F(MaterialTest, RendererCopiesNeverReachTheSharedMaterial) {
    auto shared = std::make_shared<Material>();
    shared->SetName("Tiles");
    shared->SetColor({1, 0, 0, 1});
    shared->SetFloat("_Speed", 1);
    GameObject* o = GameObject::Create("A");
    auto* a = o->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call to material() makes the renderer's own copy and later calls return the same
    // one. The reference belongs to that copy, so it is not used again once the shared material is
    // reassigned below.
    Material& own = a->material();
    EXPECT_TRUE(a->hasInstanceMaterial());
    EXPECT_EQ(&own, &a->material());  // made once
    EXPECT_EQ(own.name(), "Tiles (Instance)");
    EXPECT_EQ(own.GetFloat("_Speed"), 1);  // starts as a copy
    own.SetColor({0, 1, 0, 1});
    own.SetFloat("_Speed", 5);
    EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->GetFloat("_Speed"), 1);
    // The other renderer still points to the very same shared material, not to an equal one.
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(b->materialColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(a->materialColor(), (Color{0, 1, 0, 1}));
    // Changes to the shared material still reach renderers that share it.
    shared->SetColor({0, 0, 1, 1});
    EXPECT_EQ(b->materialColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->materialColor(), (Color{0, 1, 0, 1}));
    // Assigning a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->hasInstanceMaterial());
    EXPECT_EQ(a->materialColor(), (Color{0, 0, 1, 1}));

    // Without a shared material the copy is a default one.
    auto* c = GameObject::Create("C")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(c->material().color(), Color::White());
    // Once a copy exists, sharedMaterial() returns that copy, so it cannot be used to get back to
    // what was shared before.
    EXPECT_EQ(c->sharedMaterial().get(), &c->material());
}

TEST_F(MaterialTest, LoadsMaterialFilesAndNamesTheirMistakes) {
    std::string error;
    ASSERT_TRUE(
        Texture(4, 2, Pixel{9, 9, 9, 255}).SavePng((ScratchContent() / "ramp.png").string(), error))
        << error;
    // Plain numbers and colour strings stand for themselves, while objects name their kind. This
    // covers each form, with a short colour and a short vector to show how the rest is filled in.
    WriteContentFile("wave.json", R"({"shader": "Custom/Wave", "properties": {
        "_Speed": 1.5, "_Color": "#FF000080", "_Edge": {"color": [0, 1, 0]},
        "_Wave": {"vector": [1, 2]}, "_RampTex": {"texture": "ramp"}}})");
    Resources::Rescan();
    auto m = Resources::Load<Material>("wave");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "wave");
    EXPECT_EQ(m->shader(), "Custom/Wave");
    EXPECT_EQ(m->GetFloat("_Speed"), 1.5f);
    // The last two digits, 80 in hex, are 128 of 255, about 0.502.
    EXPECT_NEAR(m->color().a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(m->GetColor("_Edge"), (Color{0, 1, 0, 1}));
    // Components that are left out become 0, whereas the colour above got an alpha of 1.
    EXPECT_EQ(m->GetVector("_Wave"), (Vector4{1, 2, 0, 0}));
    ASSERT_TRUE(m->GetTexture("_RampTex"));
    // The ramp was saved 4 pixels wide, so the width shows that the right image was found.
    EXPECT_EQ(m->GetTexture("_RampTex")->width(), 4);

    struct Bad {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"properties": {"_A": {"texture": "missing"}}})",
         "properties._A.texture: texture \"missing\" not found"},
        {R"({"properties": {"_A": {"curve": 1}}})", "unknown property kind 'curve'"},
        {R"({"properties": {"_A": {"vector": [1, 2, 3, 4, 5]}}})", "up to 4 numbers"},
        {R"({"properties": {"_A": true}})", "properties._A: expected a number"},
        {R"({"shader": "X", "colour": 1})", "unknown field 'colour'"},
    };
    // Each round writes over the same file, so the store is rescanned before loading. The logs are
    // cleared as well, or the first warning could be one from the round before.
    for (const Bad& bad : cases) {
        WriteContentFile("bad.json", bad.json);
        Resources::Rescan();
        logs().Clear();
        EXPECT_FALSE(Resources::Load<Material>("bad")) << bad.json;
        ASSERT_FALSE(warnings().empty()) << bad.json;  // ours, then the store's own
        // Matches only a part of the text, but the file name must be in it too, so that a content
        // author can find the mistake.
        EXPECT_NE(warnings()[0].find(bad.message), std::string::npos) << warnings()[0];
        EXPECT_NE(warnings()[0].find("bad.json"), std::string::npos) << warnings()[0];
    }
}
