#pragma once
#include "framework/input/ButtonsManagerUIBase.h"

namespace game {

// Controller navigation of the plain and arrow choice screens.
// - Nothing is answered until btnState is set: filling the rows clears it, and the screen sets it
//   once it has finished appearing. Nor while the chat runs.
// - Plain mode: the pad moves between the rows and confirm takes the current one.
// - Arrow mode (isDirection): one push takes a row at once, Up row 0, Right row 1, Down row 2,
//   Left row 3 of the usable rows; a push toward a row that is not there does nothing.
class ButtonsManagerNormalChoise : public ButtonsManagerUIBase {
public:
    bool isDirection = false;
    bool btnState = false;

    void Step() override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void TakeArrow();
};

} // namespace game
