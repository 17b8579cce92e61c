// Port<T>: the one installed implementation of a port interface T, through which a lower module
// calls a higher one without including it. The higher module installs its implementation on
// enable and removes it on disable, and keeps it alive while installed; with none installed,
// Installed() is null and callers go on without it.
#pragma once

namespace game {

template <class T>
class Port {
  public:
    // The installed implementation, or null.
    static T* Installed() { return installed_; }
    // Installs port in place of any other.
    static void Install(T* port) { installed_ = port; }
    // Removes port if it is the one installed.
    static void Remove(T* port) {
        if (installed_ == port) installed_ = nullptr;
    }

  private:
    static inline T* installed_ = nullptr;
};

}  // namespace game
