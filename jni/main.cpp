// The application-init hook: the engine's entry calls it once per process, before launching.
#include "Classes/AppDelegate.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"

void lume_android_app_init(JNIEnv* /*env*/) {
    // The message is the hook's own name, so the Android log shows that the native side was reached.
    lume::androidLog(lume::AndroidLogPriority::Debug, "main", "%s", __func__);
    // The delegate registers itself as the application when it is constructed; nobody keeps this pointer.
    new AppDelegate();
}
