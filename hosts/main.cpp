// starlume: the game in a window, or headless on a virtual clock with --headless.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/monkey.h"
#include "hosts/host_options.h"
#include "hosts/desktop/desktop_host.h"

// Parses the arguments, picks one kind of run and turns its outcome into the exit status. A bad
// command line gives 2 with the usage on standard error, while --help and --version print and end
// with 0 before any host starts.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lume::HostOptions options;
    std::string error;
    if (!lume::parseHostOptions(args, options, error)) {
        std::cerr << "starlume: " << error << "\n" << lume::hostUsage();
        return 2;
    }
    if (options.help) {
        std::cout << lume::hostUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "starlume " << lume::hostVersion() << "\n";
        return 0;
    }
    // Tested before headless, so --monkey works with or without that flag.
    if (options.monkeyEvents > 0) {
        lume::MonkeyReport report;
        const bool launched = lume::runMonkey(options, report);
        // Printed before the launch check, so a failed launch (status 1) still leaves a report.
        std::cout << lume::describe(report) << std::endl;
        if (!launched) return 1;
        return report.errors == 0 ? 0 : 3;
    }
    if (options.headless) return lume::runHeadless(options);
    return lume::runDesktop(options);
}
