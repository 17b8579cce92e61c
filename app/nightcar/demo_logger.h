// DemoLogger: the demo scene's component. It logs when it starts, then every `interval`
// seconds from a timed sequence, naming the object it watches.
#pragma once

#include <string>

#include "engine/core/type_registry.h"

namespace nightcar {

class DemoLogger : public engine::Component {
  public:
    std::string message;
    float interval = 0.05f;
    int repeats = 2;
    engine::Ref<engine::GameObject> watches;

    static void DescribeFields(engine::ComponentTypeBuilder<DemoLogger>& f);
    static void Register();

  protected:
    void Start() override;

  private:
    engine::Sequence Repeat();
};

}  // namespace nightcar
