// The story's tags as stage directions: who enters, leaves, moves, faces which way, shows which
// expression and stands in front. ParseTag reads one tag and calls the stage through
// StageDirections (the stage manager implements it; a tag without a character applies to the
// speaker of the last spoken line).
#pragma once

#include <string>

namespace game {

// The stage operations a tag can ask for; every name is lower-cased and trimmed.
class StageDirections {
  public:
    virtual ~StageDirections() = default;
    virtual void SetExpression(const std::string& character, const std::string& expression) = 0;
    virtual void FaceDirection(const std::string& character, const std::string& direction) = 0;
    virtual void EnterCharacter(const std::string& name) = 0;
    virtual void AnimateCharacterIn(const std::string& name, const std::string& direction) = 0;
    virtual void ExitCharacter(const std::string& name, const std::string& direction) = 0;
    virtual void ExitAllCharacters(const std::string& direction) = 0;
    virtual void ClearCharacters() = 0;
    virtual void MoveCharacter(const std::string& characterName, const std::string& toStagePosition,
                               const std::string& fromStagePosition) = 0;
    virtual void PositionCharacter(const std::string& characterName,
                                   const std::string& stagePosition) = 0;
    virtual void BringToFront(const std::string& characterName) = 0;
};

namespace story_tags {

// Interprets one tag; speaker is the story's current speaker, lower-cased ("" after narration).
// An unrecognised tag logs "Failed to parse tag[<tag>]" and changes nothing.
void ParseTag(const std::string& tag, const std::string& speaker, StageDirections& stage);

// The second ":"-part of a tag, trimmed, when there are exactly two parts; otherwise "".
std::string GetTagParam(const std::string& tagIn);

}  // namespace story_tags

}  // namespace game
