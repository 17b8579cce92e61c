/*
 * Turns one story tag into calls on the stage. ParseTag splits the tag on ":", cleans the first
 * part into a head word and chooses the stage call by it; a tag with no ":" can only act on the
 * speaker. The parameter is then split on "_", and the number of fields decides whether the tag
 * names its own character or falls back to the speaker. Move tags are the exception: they are read
 * again from the whole tag by ParseMove. Nothing is kept between calls.
 */
#include "game/stage/story_tags.h"

#include <vector>

#include "engine/services/log.h"
#include "game/story/story_text.h"

namespace game::story_tags {

namespace {

using story_text::Split;
using story_text::ToLower;
using story_text::Trim;

// Tags match in any letter case because heads and parameters pass through here before they are
// compared or handed to the stage.
std::string Clean(std::string_view text) {
    return Trim(ToLower(text));
}

void Failed(const std::string& tag) {
    engine::Log::Error("Failed to parse tag[" + tag + "]");
}

// The "move" tag: words "move:", "to:" and "from:" in any order, each optional. The stage is
// asked once per word with what has been gathered so far, so the last call carries them all.
void ParseMove(const std::string& tag, const std::string& speaker, StageDirections& stage) {
    std::string character, to, from;
    for (const std::string& word : Split(Clean(tag), " ")) {
        if (word.find("from:") != std::string::npos)
            from = Trim(story_text::RemoveAll(word, "from:"));
        else if (word.find("to:") != std::string::npos)
            to = Trim(story_text::RemoveAll(word, "to:"));
        else if (word.find("move:") != std::string::npos)
            character = Trim(story_text::RemoveAll(word, "move:"));
        // An empty name falls back to the speaker, so "to:left" alone moves whoever spoke last.
        if (Trim(character).empty()) character = speaker;
        stage.EnterCharacter(character);
        stage.MoveCharacter(character, to, from);
    }
    engine::Log::Info("move " + character + " to " + to + ", from " + from);
}

}  // namespace

// Letter case is kept, unlike in ParseTag: "enter: Ann" gives "Ann", while "enter" and "a:b:c"
// both give "".
std::string GetTagParam(const std::string& tagIn) {
    const std::vector<std::string> parts = Split(tagIn, ":");
    return parts.size() == 2 ? Trim(parts[1]) : std::string();
}

void ParseTag(const std::string& tag, const std::string& speaker, StageDirections& stage) {
    engine::Log::Info("Found Tag " + tag);
    const std::vector<std::string> parts = Split(tag, ":");
    const std::string head = Clean(parts[0]);
    std::string described = "Parse as command: " + head + "  parameters: ";
    for (size_t i = 1; i < parts.size(); ++i) described += Clean(parts[i]) + ", ";
    engine::Log::Info(described);

    // Without a ":" there is no parameter to read, so parts[1] must not be touched below this
    // point.
    if (parts.size() < 2) {
        if (head == "animatein")
            stage.AnimateCharacterIn(speaker, "");
        else if (head == "bringfront")
            stage.BringToFront(speaker);
        else
            Failed(tag);
        return;
    }

    const std::string parameter = Clean(parts[1]);
    std::vector<std::string> fields = Split(parameter, "_");
    for (std::string& field : fields) field = Trim(field);

    // "expression:Ann_Happy" gives ("ann", "happy"). Any other field count keeps the parameter
    // whole for the speaker, so "very_happy_now" is passed on with its underscores.
    if (head == "expression") {
        if (fields.size() == 2)
            stage.SetExpression(fields[0], fields[1]);
        else
            stage.SetExpression(speaker, parameter);
    } else if (head == "face") {
        if (fields.size() == 2)
            stage.FaceDirection(fields[0], fields[1]);
        else
            stage.FaceDirection(speaker, parameter);
    } else if (head == "enter") {
        stage.EnterCharacter(parameter);
    } else if (head == "animateinfrom") {
        // Two or more fields are accepted here and those after the second are ignored.
        if (fields.size() >= 2)
            stage.AnimateCharacterIn(fields[0], fields[1]);
        else
            stage.AnimateCharacterIn(speaker, parameter);
    } else if (head == "exit") {
        // "exit:all_left" sends everyone off with direction "left", and "exit:ann" passes an empty
        // direction. The "allinstant" form ignores a direction.
        const std::string direction = fields.size() >= 2 ? fields[1] : std::string();
        if (fields[0] == "allinstant")
            stage.ClearCharacters();
        else if (fields[0] == "all")
            stage.ExitAllCharacters(direction);
        else
            stage.ExitCharacter(fields[0], direction);
    } else if (head == "move") {
        // The split on ":" has already cut "move:ann to:left" into "move", "ann to" and "left", so
        // the whole tag is passed on instead of the parts.
        ParseMove(tag, speaker, stage);
    } else if (head == "stage") {
        // Split before lower-casing: only the case of the fields changes, not where they split.
        std::vector<std::string> raw = Split(Trim(parts[1]), "_");
        if (raw.size() == 2) {
            const std::string character = Clean(raw[0]), position = Clean(raw[1]);
            // The character is entered before being positioned; the speaker's branch below only
            // positions.
            stage.EnterCharacter(character);
            stage.PositionCharacter(character, position);
        } else {
            stage.PositionCharacter(speaker, parameter);
        }
    } else if (head == "bringfront") {
        if (parts.size() == 2) stage.BringToFront(parameter);
    } else {
        Failed(tag);
    }
}

}  // namespace game::story_tags
