// tesela-demo DIR [--vouchers N] [--seed S]: makes the demo company in the empty data root DIR.
// Exit codes: 0 done, 1 the company could not be made, 2 wrong arguments.

#include "democompany/demo_company.h"
#include "platform/db/connection.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

template <typename Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int usage() {
    std::fputs("Uso: tesela-demo CARPETA [--vouchers N] [--seed S]\n"
               "Crea la empresa de demostración en la carpeta de datos CARPETA, que debe estar "
               "vacía.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tesela;
    if (argc < 2)
        return usage();
    std::string folder;
    demo::DemoSize size;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--vouchers" || argument == "--seed") && i + 1 < argc) {
            const std::string_view value = argv[++i];
            if (argument == "--vouchers") {
                const auto vouchers = numberOf<int>(value);
                if (!vouchers || *vouchers < 1)
                    return usage();
                size.vouchers = *vouchers;
            } else {
                const auto seed = numberOf<std::uint64_t>(value);
                if (!seed)
                    return usage();
                size.seed = *seed;
            }
        } else if (folder.empty() && !argument.starts_with("--")) {
            folder = argument;
        } else {
            return usage();
        }
    }
    if (folder.empty())
        return usage();
    // A demo half made is made again from nothing: the speed is worth more than durability here.
    db::setDurableCommits(false);
    try {
        demo::generateDemoCompany(folder, size, [](std::string_view stage, int done, int total) {
            std::fprintf(stderr, "[%2d/%d] %.*s\n", done, total, static_cast<int>(stage.size()),
                         stage.data());
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "No se pudo crear la empresa de demostración: %s\n", error.what());
        return 1;
    }
    return 0;
}
