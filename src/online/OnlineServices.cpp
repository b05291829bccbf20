#include "online/OnlineServices.h"

#include "online/ClassPHP.h"
#include "online/ClassUpdate.h"

#include <QCoreApplication>

namespace {

// Owned by the application so their network objects go before it does.
template <typename T>
T& OwnedByApplication() {
    static T* made = [] {
        auto* object = new T;
        object->setParent(QCoreApplication::instance());
        return object;
    }();
    return *made;
}

} // namespace

namespace OnlineServices {

ClassPHP& PHP() {
    return OwnedByApplication<ClassPHP>();
}

ClassUpdate& Update() {
    return OwnedByApplication<ClassUpdate>();
}

} // namespace OnlineServices
