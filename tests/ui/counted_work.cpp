#include "ui/counted_work.h"

#include <QObject>
#include <QVariant>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BMS_ALLOCATOR_HOOKS 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define BMS_ALLOCATOR_HOOKS 1
#endif

#ifdef BMS_ALLOCATOR_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace bms::test {
namespace {

// Only the thread that counts: Qt's own threads allocate at their pace.
thread_local bool counting = false;
qint64 propertyLookupCount = 0;
qint64 allocationCount = 0;

#ifdef BMS_ALLOCATOR_HOOKS
void onAllocation(const volatile void*, std::size_t) {
    if (counting) ++allocationCount;
}
void onRelease(const volatile void*) {}

bool installAllocationHooks() {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;
    return installed;
}
#else
bool installAllocationHooks() {
    return false;
}
#endif

}  // namespace

// The test program is linked with --wrap for these two members (see tests/CMakeLists.txt):
// the tool's calls of them arrive here, and the __real_ names are Qt's own. A member function
// takes its object as its first argument.
QVariant realProperty(const QObject* object,
                      const char* name) asm("__real__ZNK7QObject8propertyEPKc");
bool realSetProperty(QObject* object, const char* name,
                     const QVariant& value) asm("__real__ZN7QObject11setPropertyEPKcRK8QVariant");
QVariant countedProperty(const QObject* object,
                         const char* name) asm("__wrap__ZNK7QObject8propertyEPKc");
bool countedSetProperty(QObject* object, const char* name, const QVariant& value) asm(
    "__wrap__ZN7QObject11setPropertyEPKcRK8QVariant");

QVariant countedProperty(const QObject* object, const char* name) {
    if (counting) ++propertyLookupCount;
    return realProperty(object, name);
}

bool countedSetProperty(QObject* object, const char* name, const QVariant& value) {
    if (counting) ++propertyLookupCount;
    return realSetProperty(object, name, value);
}

CountedWork::CountedWork() {
    installAllocationHooks();
    propertyLookupCount = 0;
    allocationCount = 0;
    counting = true;
}

CountedWork::~CountedWork() {
    counting = false;
}

qint64 CountedWork::propertyLookups() const {
    return propertyLookupCount;
}

qint64 CountedWork::allocations() const {
    return allocationCount;
}

bool CountedWork::countsAllocations() {
    return installAllocationHooks();
}

}  // namespace bms::test
