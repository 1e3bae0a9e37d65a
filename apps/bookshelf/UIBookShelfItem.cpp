/*
 * Turns a book's table row into the action that reads it, and records the pose the book stands in.
 * The template supplies the id and the hi and show poses through ReadFields; InitBook supplies the
 * action, the ori pose and the hover text. InitBook has to run while the book rests on the shelf,
 * because it takes the ori pose from the transform at that moment.
 */
#include "apps/bookshelf/UIBookShelfItem.h"

#include "apps/bookshelf/BookShelfManager.h"
#include "engine/assets/Paths.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHover.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/script/CallManager.h"

namespace game {

void UIBookShelfItem::InitBook(const data::BookList& book) {
    // Name and id are copied out of the row so that the stored action does not need the row when
    // it runs later.
    const std::string chat = book.bookname();
    const int bookId = book.id();
    action = [chat, bookId] {
        if (!engine::Paths::SafeName(chat)) {
            engine::Log::Warning("UIBookShelfItem: book " + std::to_string(bookId) + " names '" + chat +
                                 "', which is not a chat table name; nothing to read");
            return;
        }
        CallManager& call = CallManager::Instance();
        call.PlayMenuSFX(kReadSound);
        call.CallChat(
            ChatType::Book, chat, 1,
            [] {
                // The shelf is looked up when the chat ends, so one that has gone by then is
                // skipped.
                if (UIBookShelf* shelf = BookShelfManager::Instance().uibookShelf.Get()) shelf->Unlock();
            },
            true);
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get()) stage->ChatBGHide(true);
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(nullptr);
    };
    if (const engine::RectTransform* r = rect()) oriPosition = r->anchoredPosition3D();
    oriRotation = transform().localEulerAngles();
    hoverContent = book.booktag();
}

void UIBookShelfItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    id = f.Int("id", 0);
    hiPosition = f.Vec3("hiPosition", {});
    hiRotation = f.Vec3("hiRotation", {});
    showPosition = f.Vec3("showPosition", {});
    showRotation = f.Vec3("showRotation", {});
}

} // namespace game
