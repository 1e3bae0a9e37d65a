/*
 * Turns pointer input on a button into requests to the chat's function row. Entering installs
 * Toggle as the input centre's btnClick; Toggle flips state and passes the button's name and the
 * new setting to the row's ChatBtnFunction. The row is looked up on each use, so without a chat
 * screen a button still changes its look but runs nothing.
 */
#include "stage/chat/ChatBtnShow.h"

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "stage/chat/ChatBtnHoverShow.h"
#include "stage/chat/ChatManager.h"

namespace game {

void ChatBtnShow::Awake() {
    UIItem::Awake();
    // ChatBtnFunction compares this name with its four known ones, so renaming the object in the
    // template leaves the button without a function.
    btnName = owner().name();
    if (!image.Get())
        if (engine::Image* own = owner().GetComponent<engine::Image>()) image = engine::Ref<engine::Image>(own);
}

void ChatBtnShow::OnEnable() {
    UIItem::OnEnable();
    // A button disabled under the pointer may still carry the highlight; an idle one is redrawn
    // normal, a pressed one keeps its look.
    if (state) SetBtnView(true);
}

void ChatBtnShow::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    hightlight = f.Sprite("hightlight");
    normal = f.Sprite("normal");
    f.Bind("image", image);
}

ChatBtnHoverShow* ChatBtnShow::Row() const {
    if (!ChatManager::HasInstance()) return nullptr;
    UIChat* screen = ChatManager::Instance().uichat.Get();
    return screen ? screen->btnhover.Get() : nullptr;
}

void ChatBtnShow::PointerEnter() {
    UIItem::PointerEnter();
    if (ChatBtnHoverShow* row = Row()) row->currentHoverBtn(this);
    if (state) SetBtnView(false);
    // The input centre may keep the function longer than the button lives, so it holds a Ref and
    // checks it at the press.
    engine::Ref<ChatBtnShow> self(this);
    InputCenter::Instance().btnClick = [self] {
        if (ChatBtnShow* button = self.Get()) button->Toggle();
    };
}

void ChatBtnShow::PointerExit() {
    UIItem::PointerExit();
    if (ChatBtnHoverShow* row = Row(); row && row->currentHoverBtn() == this) row->currentHoverBtn(nullptr);
    if (state) SetBtnView(true);
    InputCenter::Instance().btnClick = nullptr;
}

// The input centre runs the toggle of the hovered button on the press; a click that arrives without an
// enter (a touch) enters first, and the toggle runs on the next press.
void ChatBtnShow::PointerClick() {
    if (!Row() || Row()->currentHoverBtn() != this) PointerEnter();
}

void ChatBtnShow::PointerDown() {}
void ChatBtnShow::PointerUp() {}

void ChatBtnShow::SetBtnView(bool isnormal) {
    engine::Image* picture = image.Get();
    if (!picture) return;
    const std::shared_ptr<engine::Sprite>& sprite = isnormal ? normal : hightlight;
    if (sprite) picture->sprite(sprite);
}

void ChatBtnShow::Release() {
    state = true;
    SetBtnView(true);
}

void ChatBtnShow::BTNTrigger() {
    if (ChatBtnHoverShow* row = Row()) row->owner().SetAsLastSibling();
    // Only the look and the state change here; the row is not asked to run the function.
    state = false;
    SetBtnView(false);
}

void ChatBtnShow::Toggle() {
    state = !state;
    SetBtnView(false); // pressed, or idle under the pointer: highlighted either way
    // state is true for idle, so the row gets its opposite: the first toggle turns true into false
    // and asks for on.
    if (ChatBtnHoverShow* row = Row()) row->ChatBtnFunction(btnName, !state);
}

} // namespace game
