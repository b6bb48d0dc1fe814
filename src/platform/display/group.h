// A display object that holds others, drawn in order (the last on top).
#pragma once

#include <memory>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"

namespace platform {

class Group : public DisplayObject {
 public:
  ~Group() override;
  std::string_view typeName() const override { return "group"; }

  // The size of the box around the children, in the group's coordinates.
  Size contentSize() const override;
  Bounds localBounds() const override;
  void draw(Canvas& canvas, const Affine& toContent, double alpha) const override;

  // Adds a child on top, taking it from any previous parent.
  void insert(std::shared_ptr<DisplayObject> child);
  // Adds a child at a position from the bottom (0); positions past the end add on top.
  void insert(std::size_t index, std::shared_ptr<DisplayObject> child);
  // Creates a child on top and gives it back.
  template <typename T, typename... Args>
  std::shared_ptr<T> add(Args&&... args) {
    auto child = std::make_shared<T>(std::forward<Args>(args)...);
    insert(child);
    return child;
  }
  bool remove(const DisplayObject& child);
  void removeAll();

  std::size_t numChildren() const { return children_.size(); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  std::size_t indexOf(const DisplayObject& child) const;  // numChildren() when absent
  void toFront(const DisplayObject& child);
  void toBack(const DisplayObject& child);

  // The first object with that id in tree order (depth first, bottom to top), or nothing.
  std::shared_ptr<DisplayObject> findById(std::string_view id) const;

  // Calls fn for every descendant in tree order; fn returns false to skip an object's children.
  void forEachDescendant(const std::function<bool(DisplayObject&)>& fn) const;

  // When set, the group's anchor moves its children like the content of any other object.
  bool anchorChildren = false;
  // The map from the children's coordinates to the group's: the anchor shift when
  // anchorChildren is set, else nothing.
  Affine childrenTransform() const;

  // Clips the children to the opaque, light area of a mask picture of the resource folder;
  // everything outside the picture is hidden. False (and no mask) when the picture is missing.
  bool setMask(std::string_view pictureName);
  void setMask(std::shared_ptr<const Bitmap> picture) { mask = std::move(picture); }
  std::shared_ptr<const Bitmap> mask;
  // Where the centre of the mask picture sits in the group's coordinates, and its scale and turn.
  double maskX = 0;
  double maskY = 0;
  double maskScaleX = 1;
  double maskScaleY = 1;
  double maskRotation = 0;

 private:
  // The box around the children in the group's coordinates, before any anchor shift.
  Bounds childrenBox() const;
  void drawChildren(Canvas& canvas, const Affine& toContent, double inherited) const;
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

// The process-wide root of everything drawn.
Group& stage();

}  // namespace platform
