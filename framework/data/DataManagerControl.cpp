#include "framework/data/DataManagerControl.h"

#include <google/protobuf/stubs/common.h>

namespace game {

bool DataManagerControl::isInited = false;

void DataManagerControl::Serialize() {
    if (isInited) return;
    isInited = true;
    GOOGLE_PROTOBUF_VERIFY_VERSION;
}

void MyExtension::Init() {
    DataManagerControl::Serialize();
}

} // namespace game
