#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "framework/ui/UIItem.h"
#include "proto/DataRecords.pb.h"

namespace game {

// One book of the shelf, placed in the screen template with its id and three poses: on the shelf (taken
// from where it stands when it is initialised), pulled out (hi) and opened (show). Its first child is its
// collider, whose name starts with "Book"; its hover text is the book's BookTag.
// - The action reads the book: menu sound 1007, the book's chat (type Book) at line 1 whose end puts the
//   book back, the stage's backgrounds hidden, the hover text hidden.
class UIBookShelfItem : public UIItem {
public:
    static constexpr int kReadSound = 1007;

    int id = 0;
    std::function<void()> action;
    engine::Vec3 oriPosition, oriRotation;
    engine::Vec3 hiPosition, hiRotation;
    engine::Vec3 showPosition, showRotation;
    bool InitAwake = false;

    void InitBook(const data::BookList& book);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
