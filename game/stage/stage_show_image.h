// Image slots: named places on the stage where the story shows a picture. StageShowImage (a
// close-up) loads its picture by key, fades in and then continues the story; StageShowComic
// fills one panel at a time; StageShowStandaloneComic is a comic page that waits for the player;
// StageShowWhiteboard slides a board in with a picture pinned to it; StageShowTempEnvironment is
// a full-stage picture that stands in for the room for a while.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/assets/asset_catalog.h"

namespace game {

class StageShowImage : public engine::Component {
  public:
    using Handle = AssetLoadHandleOf<engine::Sprite>;
    // Picture keys are looked up under this folder unless a show overrides the prefix.
    static constexpr const char* kPrefix = "StageImages/";

    engine::Ref<engine::Image> image;
    float fadeDuration = 0.3f;
    // When set, the next appearance does not continue the story (and clears the flag).
    bool maintainState = false;

    static void DescribeFields(engine::ComponentTypeBuilder<StageShowImage>& f);

    virtual void ShowImage(const std::string& assetKey, bool overridePrefix, float fadeDuration);
    virtual void LoadImage(const std::string& assetKey, bool overridePrefix);
    virtual void HideImage(bool immediate, std::function<void()> onComplete);
    virtual void OnImageLoaded(Handle& handle);
    virtual engine::Sequence AnimateIn();
    virtual engine::Sequence AnimateOut(std::function<void()> onComplete);
    virtual void CloseView();

    void PreventContinue() { maintainState = true; }
    bool isLoading() const { return isLoading_; }
    void SetLoading(bool flag) { isLoading_ = flag; }
    // The key of the picture shown, prefix included; "" when hidden.
    const std::string& AssetKey() const { return assetKey_; }
    // The slot's opacity (0 before its first show).
    float opacity() const;

  protected:
    void OnDestroy() override;
    // The slot's fade group, added when it has none.
    engine::FadeGroup* Group();
    void RequestImage(const std::string& key);
    static void ContinueStory();
    // A picture that does not load is logged; the story must not wait on it for ever, so the
    // slot gives the clicks back and goes on as if it had appeared (keeping what it showed).
    virtual void OnImageMissing();

    std::shared_ptr<Handle> asyncOperationHandle_;
    std::string assetKey_;
    bool isLoading_ = false;
    // The fade-out of a hide, while it runs.
    engine::SequenceHandle hiding_;
};

class StageShowComic : public StageShowImage {
  public:
    std::vector<engine::Ref<engine::Image>> images;
    float currFadeDuration = 0.3f;

    static void DescribeFields(engine::ComponentTypeBuilder<StageShowComic>& f);

    void ShowImage(const std::string& assetKey, bool overridePrefix, float fadeDuration) override;
    void LoadImage(const std::string& assetKey, bool overridePrefix) override;
    void OnImageLoaded(Handle& handle) override;
    engine::Sequence AnimateIn() override;
    engine::Sequence AnimateOut(std::function<void()> onComplete) override;
    void CloseView() override;

    bool onScreen() const { return onScreen_; }
    int currIndex() const { return currIndex_; }

  protected:
    // Puts the loaded picture in the current panel and empties the others.
    bool FillPanel(Handle& handle);

    bool onScreen_ = false;
    int currIndex_ = -1;
};

class StageShowStandaloneComic : public StageShowComic {
  public:
    engine::Ref<engine::GameObject> nextArrow;

    static void DescribeFields(engine::ComponentTypeBuilder<StageShowStandaloneComic>& f);

    void ShowImage(const std::string& assetKey, bool overridePrefix, float fadeDuration) override;
    void OnImageLoaded(Handle& handle) override;
    engine::Sequence AnimateIn() override;
    engine::Sequence AnimateOut(std::function<void()> onComplete) override;

    void ToggleReadyToContinue(bool flag);
    void OnClickContinue();
    engine::Button* ContinueButton();

  protected:
    void Update() override;

  private:
    engine::Ref<engine::Button> button_;
    bool listening_ = false;
};

class StageShowWhiteboard : public StageShowImage {
  public:
    static constexpr float kHiddenX = 530;
    static constexpr float kShownX = 202;

    static void DescribeFields(engine::ComponentTypeBuilder<StageShowWhiteboard>& f);

    void ShowImage(const std::string& assetKey, bool overridePrefix, float fadeDuration) override;
    void HideImage(bool immediate, std::function<void()> onComplete) override;
    engine::Sequence AnimateIn() override;
    engine::Sequence AnimateOut(std::function<void()> onComplete) override;

    bool onScreen() const { return onScreen_; }

  private:
    bool onScreen_ = false;
};

class StageShowTempEnvironment : public StageShowImage {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<StageShowTempEnvironment>& f);

    engine::Sequence AnimateIn() override;
    // Fully opaque at once.
    void Show();

  protected:
    // Inside the stage's fade the stage itself goes on once the load is over.
    void OnImageMissing() override;
};

}  // namespace game
