// The text component in a canvas: layout only when inputs change, vertex pushes without a new
// layout, fade groups and tints on the drawn colours, the per-instance outline, and a golden
// screenshot of a paragraph with mixed fonts, sizes, colours and an outline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/image_compare.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/headless_sdl.h"

namespace engine::testing {
namespace {

// Each test builds labels under one canvas, steps frames, then reads the layout counter, the
// TextInfo or the mesh the Text would draw. Positions and sizes are canvas units, two to an output
// pixel unless a test calls SetScreen itself.
class RichTextTest : public HeadlessSdl<UIFixture> {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        SetScreen(960, 540);  // scale 0.5 of the 1920 x 1080 design
        std::string error;
        renderer = Renderer::CreateOffscreen(960, 540, error);
        ASSERT_TRUE(renderer) << error;
        RenderPasses::SetRenderer(renderer.get());
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // Cleared before the renderer is destroyed, so that RenderPasses is not left with a
        // dangling pointer; the base fixture goes down last, in reverse of SetUp.
        RenderPasses::SetRenderer(nullptr);
        renderer.reset();
        UIFixture::TearDown();
    }
    Text* Label(const std::string& markup, Vector2 pos = {0, 0}, Vector2 size = {800, 200},
                GameObject* parent = nullptr) {
        // A default argument cannot name the member canvas, so null stands for it here.
        GameObject* o = Box("Label", parent ? parent : canvas->gameObject(), pos, size, false);
        auto* t = o->AddComponent<Text>();
        t->text = markup;
        t->fontSize = 48;
        return t;
    }
    // What the canvas would draw for the text this frame.
    UIMesh Drawn(Text& t) {
        UIMesh mesh;
        // Asks the component for its vertices with its current rect and draw colour, so a test can
        // inspect them without reading pixels back.
        t.PopulateMesh(mesh, t.gameObject()->rectTransform()->rect, t.DrawColor());
        return mesh;
    }

    std::unique_ptr<Renderer> renderer;
    Canvas* canvas = nullptr;
};

// Idle frames cost no layout, and each changed input costs exactly one, however many frames
// follow. The 11 characters are "Night " (6) and "train" (5), since tags are not counted.
TEST_F(RichTextTest, LaysOutOnceUntilAnInputChanges) {
    Text* t = Label("Night <b>train</b>");
    StepFrames(3);
    EXPECT_EQ(t->layoutCount(), 1);
    EXPECT_EQ(t->textInfo().characterCount, 11);
    t->text = "Night bus";
    StepFrames(1);
    EXPECT_EQ(t->layoutCount(), 2);
    t->gameObject()->rectTransform()->sizeDelta = {400, 200};  // the rect
    StepFrames(1);
    EXPECT_EQ(t->layoutCount(), 3);
    t->color = Color{1, 0, 0, 1};
    StepFrames(2);
    EXPECT_EQ(t->layoutCount(), 4);
    t->ForceMeshUpdate();
    EXPECT_EQ(t->layoutCount(), 5);
}

TEST_F(RichTextTest, PushedVertexDataIsDrawnWithoutANewLayout) {
    Text* t = Label("ab");
    StepFrames(1);
    t->ForceMeshUpdate();
    int layouts = t->layoutCount();
    TextInfo& info = t->textInfo();
    // b and mi refer into the component's own data, so edits through mi happen in place; a new
    // layout before their last use could leave them stale.
    const TextCharacterInfo& b = info.characterInfo[1];
    ASSERT_TRUE(b.isVisible);
    TextMeshInfo& mi = info.meshInfo[size_t(b.materialReferenceIndex)];
    auto source = info.CopyMeshInfoVertexData();
    // Both letters share one sub-mesh, so b.vertexIndex, which counts within a sub-mesh, also
    // indexes the drawn mesh.
    float x0 = Drawn(*t).vertices[size_t(b.vertexIndex)].x;
    for (int k = 0; k < 4; ++k) {
        mi.vertices[size_t(b.vertexIndex + k)].y += 30;
        // 51 of 255 is the 0.2 expected of the drawn alpha below.
        mi.colors32[size_t(b.vertexIndex + k)].a = 51;
    }
    // Not shown until pushed.
    EXPECT_FLOAT_EQ(Drawn(*t).vertices[size_t(b.vertexIndex)].y,
                    source[size_t(b.materialReferenceIndex)].vertices[size_t(b.vertexIndex)].y);
    t->UpdateVertexData();
    UIMesh drawn = Drawn(*t);
    const Vertex& v = drawn.vertices[size_t(b.vertexIndex)];
    EXPECT_FLOAT_EQ(
        v.y, source[size_t(b.materialReferenceIndex)].vertices[size_t(b.vertexIndex)].y + 30);
    EXPECT_FLOAT_EQ(v.x, x0);
    EXPECT_NEAR(v.a, 0.2f, 1e-6);
    // Frames go by: the pushed data stays, nothing is laid out again.
    StepFrames(3);
    EXPECT_EQ(t->layoutCount(), layouts);
    EXPECT_FLOAT_EQ(Drawn(*t).vertices[size_t(b.vertexIndex)].y, v.y);
    // The copy was a copy.
    EXPECT_NE(source[size_t(b.materialReferenceIndex)].vertices[size_t(b.vertexIndex)].y,
              mi.vertices[size_t(b.vertexIndex)].y);
}

// The expected values are plain products. For a, alpha is 0.8 x 0.5 = 0.4 and red 1 x 0.5. For b
// the tag replaces the text's colour, so red stays 0, while its alpha still multiplies: 128 / 255
// x 0.8 x 0.5 is about 0.2.
TEST_F(RichTextTest, FadeGroupsAndTintMultiplyTheVertexColours) {
    GameObject* group = Box("Group", canvas->gameObject(), {0, 0}, {900, 300}, false);
    auto* fade = group->AddComponent<FadeGroup>();
    fade->alpha = 0.5f;
    Text* t = Label("a<color=#00FF0080>b</color>", {0, 0}, {800, 200}, group);
    t->color = Color{1, 1, 1, 0.8f};
    t->SetTint({0.5f, 1, 1, 1});
    StepFrames(1);
    UIMesh m = Drawn(*t);
    const TextInfo& info = t->textInfo();
    const Vertex& a = m.vertices[size_t(info.characterInfo[0].vertexIndex)];
    // Layout colours are stored as bytes and can be off by half a step, about 0.002; the tolerance
    // leaves room for that.
    EXPECT_NEAR(a.a, 0.8f * 0.5f, 0.003f);
    EXPECT_NEAR(a.r, 0.5f, 0.003f);
    // b is in the same sub-mesh (same font and size): its vertices follow a's.
    const Vertex& b = m.vertices[size_t(info.characterInfo[1].vertexIndex)];
    EXPECT_NEAR(b.g, 1, 0.003f);
    EXPECT_NEAR(b.r, 0, 0.003f);
    EXPECT_NEAR(b.a, 128 / 255.0f * 0.8f * 0.5f, 0.005f);
}

TEST_F(RichTextTest, OutlineIsThisInstancesOwn) {
    Text* plain = Label("Ok", {0, 100});
    Text* outlined = Label("Ok", {0, -100});
    outlined->outlineWidth = 0.2f;
    outlined->outlineColor = Color{0.12f, 0.09f, 0.01f, 1};
    StepFrames(1);
    UIMesh p = Drawn(*plain), o = Drawn(*outlined);
    ASSERT_EQ(p.sections.size(), 1u);
    ASSERT_EQ(o.sections.size(), 2u);  // outline pass, then the glyphs
    // Both passes draw the same glyph quads, so the index counts agree while the textures differ.
    EXPECT_EQ(o.sections[0].indexCount, o.sections[1].indexCount);
    EXPECT_NE(o.sections[0].texture, o.sections[1].texture);
    const Vertex& first = o.vertices[size_t(o.indices[size_t(o.sections[0].firstIndex)])];
    // 0.12 is 30.6 steps of 1/255, so this tolerance fails if the outline colour is rounded to
    // bytes.
    EXPECT_NEAR(first.r, 0.12f, 1e-6);
    EXPECT_NEAR(first.b, 0.01f, 1e-6);
    EXPECT_EQ(plain->textInfo().meshInfo[0].outlineTexture, nullptr);
}

TEST_F(RichTextTest, PreferredSizeAndCaretFollowTheLayout) {
    Text* t = Label("Ticket");
    t->font = "Mono Plain";
    // At this size one font unit of the 2048-unit em is 0.01 canvas units, so the 1233-unit
    // advance is 12.33 and six letters are 73.98 wide.
    t->fontSize = 20.48f;
    StepFrames(1);
    EXPECT_NEAR(t->preferredWidth(), 6 * 12.33f, 1e-3);
    EXPECT_NEAR(t->preferredHeight(), 23.84f, 1e-3);
    Rect r = t->gameObject()->rectTransform()->rect;
    EXPECT_NEAR(t->CaretPosition(2, r).x, r.x + 2 * 12.33f, 1e-3);
    // An index past the end is clamped to the position after the sixth letter.
    EXPECT_NEAR(t->CaretPosition(99, r).x, r.x + 6 * 12.33f, 1e-3);
    EXPECT_NEAR(t->CaretPosition(0, r).y, r.yMax() - 23.84f, 1e-3);
    // 3 units into the third cell, less than half of its 12.33, so the caret goes before that
    // letter.
    EXPECT_EQ(t->IndexAtX(r.x + 2 * 12.33f + 3, r), 2);
    EXPECT_EQ(t->IndexAtX(r.x + 1000, r), 6);
    EXPECT_NEAR(t->lineHeight(), 23.84f, 1e-3);
}

TEST_F(RichTextTest, GlyphsAreRasterisedAtTheScaleTheyAreDrawnAt) {
    Text* t = Label("Wg");
    // 0 means not recorded yet: the first scale fills it in and the later ones are compared with
    // it.
    float origin = 0;
    int layouts = 0;
    for (float scale : {0.4f, 1.0f, 2.0f}) {
        SetScreen(int(1920 * scale), int(1080 * scale));
        StepFrames(1);
        // The text's own fields do not change in this loop, so the extra layout comes from the new
        // screen scale.
        EXPECT_GT(t->layoutCount(), layouts) << scale;
        layouts = t->layoutCount();
        const TextCharacterInfo& c = t->textInfo().characterInfo[1];
        // The layout is the same in canvas units at every scale...
        if (origin == 0) origin = c.origin;
        EXPECT_NEAR(c.origin, origin, 1e-3) << scale;
        // ...and every quad covers whole output pixels, one glyph pixel each.
        float w = (c.topRight.x - c.bottomLeft.x) * scale;
        float h = (c.topRight.y - c.bottomLeft.y) * scale;
        EXPECT_NEAR(w, std::round(w), 2e-3) << scale;
        EXPECT_NEAR(h, std::round(h), 2e-3) << scale;
        // Rules out an empty or fixed-size quad: the glyph must be taller than 11.52 pixels at
        // scale 0.4 and 57.6 at scale 2.
        EXPECT_GT(h, 48 * scale * 0.6f) << scale;
    }
}

TEST_F(RichTextTest, UnknownFontNameFallsBackToTheDefaultWithAWarning) {
    Text* t = Label("x");
    t->font = "No Such Font";
    StepFrames(1);
    EXPECT_TRUE(t->textInfo().characterInfo[0].isVisible);
    EXPECT_FALSE(warnings().empty());
}

TEST_F(RichTextTest, ParagraphMatchesGolden) {
    GameObject* back = Box("Back", canvas->gameObject(), {0, 0}, {1800, 1000});
    back->GetComponent<Image>()->color = Color{0.16f, 0.18f, 0.24f, 1};
    Text* t = Label(
        "<style=H1>Night Car</style><br>"
        "The <color=#E8B04A>lantern</color> swings as the train leans into the curve. "
        "<font=\"ShareTechMono-Regular SDF\">TICKET 0451</font> is <i>stamped</i>, "
        "<u>twice</u>, and the ink is still <size=70%>wet</size>.<br>"
        "<font=\"Serif\"><size=120%>Who</size> held it last?</font>",
        {0, 120}, {1600, 600});
    t->color = Color{0.95f, 0.93f, 0.88f, 1};
    t->lineSpacing = 10;
    Text* label = Label("JUMP", {0, -300}, {500, 200});
    label->font = "Display";
    label->fontSize = 92;
    label->characterSpacing = 4;
    label->alignment = TextAnchor::MiddleCenter;
    label->enableWordWrapping = false;
    label->color = Color{1, 0.84f, 0.35f, 1};
    label->outlineColor = Color{0.12f, 0.09f, 0.01f, 1};
    label->outlineWidth = 0.2f;
    // The backdrop covers only 900 x 500 of the 960 x 540 pixels, so the border needs a known
    // colour too.
    renderer->Clear(0, 0, 0);
    StepFrames(1);
    auto shot = renderer->ReadPixels();
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    auto result =
        CompareWithGolden(*shot, std::string(NIGHTCAR_TEXT_GOLDENS) + "/paragraph_960x540.png");
    EXPECT_TRUE(result.matches) << result.message;
}

}  // namespace
}  // namespace engine::testing
