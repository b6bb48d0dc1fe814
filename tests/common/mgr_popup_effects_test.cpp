/*
 * Fixes, for a given content size, the state from which each popup effect enters and the state at
 * which it ends its exit. The tests look an effect up by name and size and compare both states
 * with a table, where an unset value is as much a part of the expectation as a number. A name
 * outside the list gives no effect at all.
 */
#include "common/mgr_popup_effects.h"

#include <gtest/gtest.h>

namespace {

using namespace popup;
using std::nullopt;

// x, y, xScale, yScale, rotation, alpha; nullopt where the effect leaves the property alone.
ViewState S(std::optional<double> x, std::optional<double> y, std::optional<double> sx,
            std::optional<double> sy, std::optional<double> rot, std::optional<double> a) {
  ViewState s;
  s.x = x;
  s.y = y;
  s.xScale = sx;
  s.yScale = sy;
  s.rotation = rot;
  s.alpha = a;
  return s;
}

TEST(PopupEffects, StartAndEndValuesOfEveryEffect) {
  // Width and height differ so that an effect using the wrong axis fails the comparison.
  const double W = 640, H = 1136;
  struct Case {
    std::string_view name;
    // The entry starts at from, and the exit ends at to. Effects named from... return to the side
    // they came from, while slide... effects cross over: slideLeft starts at 640 and ends at -640.
    // For a view scaled about its top left corner, the zoom offsets keep the middle in place: at
    // scale 2 a width of 640 becomes 1280, and x of -320 puts its centre at 320 again. The two
    // states can differ within a zoom as well: zoomInOutRotate enters from an xScale of 4 and
    // leaves at 2.
    ViewState from, to;
  } cases[] = {
      {"fade", S(nullopt, nullopt, nullopt, nullopt, nullopt, 0),
       S(nullopt, nullopt, nullopt, nullopt, nullopt, 0)},
      {"crossfade", S(nullopt, nullopt, nullopt, nullopt, nullopt, 0.001),
       S(nullopt, nullopt, nullopt, nullopt, nullopt, 0.001)},
      {"fromRight", S(W, nullopt, nullopt, nullopt, nullopt, nullopt),
       S(W, nullopt, nullopt, nullopt, nullopt, nullopt)},
      {"fromLeft", S(-W, nullopt, nullopt, nullopt, nullopt, nullopt),
       S(-W, nullopt, nullopt, nullopt, nullopt, nullopt)},
      {"fromTop", S(nullopt, -H, nullopt, nullopt, nullopt, nullopt),
       S(nullopt, -H, nullopt, nullopt, nullopt, nullopt)},
      {"fromBottom", S(nullopt, H, nullopt, nullopt, nullopt, nullopt),
       S(nullopt, H, nullopt, nullopt, nullopt, nullopt)},
      {"slideLeft", S(W, nullopt, nullopt, nullopt, nullopt, nullopt),
       S(-W, nullopt, nullopt, nullopt, nullopt, nullopt)},
      {"slideRight", S(-W, nullopt, nullopt, nullopt, nullopt, nullopt),
       S(W, nullopt, nullopt, nullopt, nullopt, nullopt)},
      {"slideDown", S(nullopt, -H, nullopt, nullopt, nullopt, nullopt),
       S(nullopt, H, nullopt, nullopt, nullopt, nullopt)},
      {"slideUp", S(nullopt, H, nullopt, nullopt, nullopt, nullopt),
       S(nullopt, -H, nullopt, nullopt, nullopt, nullopt)},
      {"zoomOutIn", S(W / 2, H / 2, 0.001, 0.001, nullopt, nullopt),
       S(W / 2, H / 2, 0.001, 0.001, nullopt, nullopt)},
      {"zoomOutInFade", S(W / 2, H / 2, 0.001, 0.001, nullopt, 0.001),
       S(W / 2, H / 2, 0.001, 0.001, nullopt, 0.001)},
      {"zoomInOut", S(-W / 2, -H / 2, 2, 2, nullopt, nullopt),
       S(-W / 2, -H / 2, 2, 2, nullopt, nullopt)},
      {"zoomInOutFade", S(-W / 2, -H / 2, 2, 2, nullopt, 0.001),
       S(-W / 2, -H / 2, 2, 2, nullopt, 0.001)},
      {"flip", S(W / 2, nullopt, 0.001, nullopt, nullopt, nullopt),
       S(W / 2, nullopt, 0.001, nullopt, nullopt, nullopt)},
      {"flipFadeOutIn", S(W / 2, nullopt, 0.001, nullopt, nullopt, 0.001),
       S(W / 2, nullopt, 0.001, nullopt, nullopt, 0.001)},
      {"zoomOutInRotate", S(W / 2, H / 2, 0.001, 0.001, -360, nullopt),
       S(W / 2, H / 2, 0.001, 0.001, -360, nullopt)},
      {"zoomOutInFadeRotate", S(W / 2, H / 2, 0.001, nullopt, -360, 0),
       S(W / 2, H / 2, 0.001, 0.001, -360, 0)},
      {"zoomInOutRotate", S(W / 2, H / 2, 4, nullopt, -360, nullopt),
       S(W / 2, H / 2, 2, nullopt, -360, nullopt)},
      {"zoomInOutFadeRotate", S(W / 2, H / 2, 4, nullopt, -360, 0),
       S(W / 2, H / 2, 2, nullopt, -360, 0)},
  };
  // A new effect name makes the counts differ, so it needs its own row in the table.
  ASSERT_EQ(effectNames().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    auto effect = findEffect(c.name, {W, H});
    // The check has to stop the test here, because the effect is dereferenced right after it.
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->entryFrom, c.from);
    EXPECT_EQ(effect->exitTo, c.to);
  }
}

TEST(PopupEffects, UnlistedNamesAreNoAnimation) {
  // Names must match exactly: "Fade" differs in case, and "zoom" is only the beginning of several
  // effects.
  for (std::string_view name : {"", "none", "Fade", "fadeIn", "zoom"}) {
    EXPECT_FALSE(findEffect(name, {640, 960})) << name;
  }
}

}  // namespace
