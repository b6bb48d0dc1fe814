/*
 * Builds small trees of groups and boxes and checks how positions map between an object and the
 * content area, how inserting and removing changes parents, and how long objects live. Each test
 * sets plain fields such as x, anchorX or xScale and reads the outcome back, so the conversions
 * must take in the fields of every parent up to the root. Ownership is by shared pointer, and a
 * tree goes away with the last pointer to its root.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/group.h"

namespace {

using namespace platform;

// A plain box of a fixed size, standing in for images and rectangles.
class Box : public DisplayObject {
 public:
  Box(double w, double h) : size_{w, h} {}
  std::string_view typeName() const override { return "box"; }
  Size contentSize() const override { return size_; }

 private:
  Size size_;
};

TEST(DisplayTree, AnchorScaleAndParentsPlaceContentBounds) {
  // In the row with both anchors at 1, the box's right edge lies at 100 + 50 = 150 and its left at
  // 130. The group moves only x, so y runs from 200 - 40 = 160 to 200.
  struct Case {
    double anchorX, anchorY, xScale, groupX;
    Bounds expected;
  } cases[] = {
      {0.5, 0.5, 1, 0, {90, 180, 110, 220, true}},
      {0, 0, 1, 0, {100, 200, 120, 240, true}},
      {1, 1, 1, 50, {130, 160, 150, 200, true}},
      {0, 0, -1, 0, {80, 200, 100, 240, true}},  // mirrored to the left of its anchor
  };
  for (const auto& c : cases) {
    auto group = std::make_shared<Group>();
    group->x = c.groupX;
    auto box = group->add<Box>(20, 40);
    box->x = 100;
    box->y = 200;
    box->anchorX = c.anchorX;
    box->anchorY = c.anchorY;
    box->xScale = c.xScale;
    const Bounds b = box->contentBounds();
    EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9);
    EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9);
    EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9);
    EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9);
  }
}

TEST(DisplayTree, ContentToLocalInvertsRotationAndScale) {
  auto group = std::make_shared<Group>();
  group->x = 10;
  group->rotation = 90;
  group->xScale = 2;
  auto box = group->add<Box>(10, 10);
  box->x = 5;
  const Point content = box->localToContent({1, 2});
  const auto back = box->contentToLocal(content);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 1, 1e-9);
  EXPECT_NEAR(back->y, 2, 1e-9);
  // A zero scale flattens the box to a line, so many local points share one content point. No
  // inverse exists, and the result is empty.
  box->yScale = 0;
  EXPECT_FALSE(box->contentToLocal(content));
}

TEST(DisplayTree, InsertMovesBetweenParentsAndRefusesCycles) {
  auto a = std::make_shared<Group>();
  auto b = std::make_shared<Group>();
  auto box = a->add<Box>(1, 1);
  // The box is not taken out of a first: insert itself must detach it from its old parent.
  b->insert(box);
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(box->parent(), b.get());
  a->insert(b);
  b->insert(a);  // would make a loop
  EXPECT_EQ(a->parent(), nullptr);
  // The first call detaches the box from b; the second finds no parent and reports false. The
  // local pointer keeps the box alive throughout.
  EXPECT_TRUE(box->removeSelf());
  EXPECT_FALSE(box->removeSelf());
}

TEST(DisplayTree, WeakReferencesExpireWithTheTreeAndVisibilityIsInherited) {
  std::weak_ptr<DisplayObject> weak;
  {
    auto group = std::make_shared<Group>();
    auto box = group->add<Box>(1, 1);
    box->id = "btn_key1";
    weak = box->weak();
    EXPECT_EQ(group->findById("btn_key1"), box);
    group->visible = false;
    EXPECT_FALSE(box->visibleInTree());
    // The group now holds the last owning reference, so the expiry checked below shows that
    // destroying a group frees its children.
    box.reset();
  }
  EXPECT_TRUE(weak.expired());
}

}  // namespace

namespace {

TEST(DisplayTree, AnchoredChildrenConvertWhereTheyAreDrawn) {
  auto group = std::make_shared<platform::Group>();
  group->anchorChildren = true;
  group->anchorX = 0;
  group->anchorY = 0;
  group->x = 100;
  auto box = group->add<Box>(20, 10);  // its box spans -10..10, so the group shifts it by 10
  // The box's top-left corner (-10, -5) is shifted by (10, 5) to the group's origin, then moved by
  // the group's x of 100, which gives (100, 0).
  const platform::Point corner = box->localToContent({-10, -5});
  EXPECT_NEAR(corner.x, 100, 1e-9);
  EXPECT_NEAR(corner.y, 0, 1e-9);
  const platform::Bounds b = box->contentBounds();
  EXPECT_NEAR(b.xMin, group->contentBounds().xMin, 1e-9);
}

}  // namespace
