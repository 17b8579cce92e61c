// Gadget: a test component with one field of every serialisable kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/services/resources.h"

namespace engine::testing {

enum class Mood { Calm, Tense };

// This is a plain struct rather than a component: it describes itself through a StructBuilder and
// is held by value in Gadget's clips.
struct Clip {
    std::string name;
    float volume = 1;
    static void DescribeFields(StructBuilder<Clip>& f) {
        f.Field("name", &Clip::name).Field("volume", &Clip::volume);
    }
};

class Gadget : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    Ref<GameObject> target;
    // Scene text writes this as a path to an object, as it does for target, but the value is the
    // Gadget on that object.
    Ref<Gadget> peer;
    std::vector<Ref<GameObject>> list;
    std::shared_ptr<TextAsset> notes;
    std::vector<Clip> clips;

    // What Awake saw: fields are set before any hook runs.
    std::string peerLabelInAwake;

    // The quoted names are the keys that scene text uses, so renaming one breaks scenes that set
    // it. The field peerLabelInAwake is left out because Awake writes it.
    static void DescribeFields(ComponentTypeBuilder<Gadget>& f) {
        f.Field("flag", &Gadget::flag)
            .Field("count", &Gadget::count)
            .Field("speed", &Gadget::speed)
            .Field("label", &Gadget::label)
            .Field("size", &Gadget::size)
            .Field("offset", &Gadget::offset)
            .Field("tint", &Gadget::tint)
            .Field("mood", &Gadget::mood)
            .Field("steps", &Gadget::steps)
            .Field("target", &Gadget::target)
            .Field("peer", &Gadget::peer)
            .Field("list", &Gadget::list)
            .Field("notes", &Gadget::notes)
            .Field("clips", &Gadget::clips);
    }
    static void Register() {
        // A new Mood value needs its own pair here to have a name.
        RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Tense", Mood::Tense}});
        RegisterComponent<Gadget>("Gadget");
    }

  protected:
    void Awake() override { peerLabelInAwake = peer ? peer->label : "<none>"; }
};

// A component without fields.
class Marker : public Component {};

}  // namespace engine::testing
