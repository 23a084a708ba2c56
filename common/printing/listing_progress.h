#pragma once
// What a listing needs of the wait window: show the title with the gauge at 0, advance the
// gauge (letting the window handle the user's clicks), ask whether the user stopped the
// listing, and hide.

#include <string_view>

namespace tesela::common {

class ListingProgress {
public:
    virtual ~ListingProgress() = default;
    // Shows the title with the gauge at 0; the continue flag becomes true.
    virtual void begin(std::string_view title) = 0;
    // Advances the gauge and processes pending window messages, so a stop click is seen.
    virtual void step() = 0;
    // False once the user asked to stop ("Detiene Proceso").
    virtual bool shouldContinue() const = 0;
    virtual void end() = 0;
};

// No window: never stops. For headless printing and tests.
class SilentProgress : public ListingProgress {
public:
    void begin(std::string_view) override {}
    void step() override {}
    bool shouldContinue() const override { return true; }
    void end() override {}
};

} // namespace tesela::common
