#include "font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace talvanie {
namespace {

std::mutex garde;
std::thread lecture; // fontconfig's own start, FcInit; thread-safe since 2.10

} // namespace

PolicesEnAvance::PolicesEnAvance()
{
    const std::lock_guard<std::mutex> verrou(garde);
    if (!lecture.joinable())
        lecture = std::thread([] { FcInit(); });
}

PolicesEnAvance::~PolicesEnAvance() { attendre(); }

void PolicesEnAvance::attendre()
{
    const std::lock_guard<std::mutex> verrou(garde);
    if (lecture.joinable())
        lecture.join();
}

} // namespace talvanie
