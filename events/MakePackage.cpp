// SPDX-License-Identifier: GPL-3.0-or-later
// daylune_make_package IN.sql OUT.s3db: builds an event package from SQL text, as the tests
// make the packages they read. The package is built beside OUT and renamed into place, so a
// failed build never leaves a half-made package behind.
#include "Sqlite.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: daylune_make_package IN.sql OUT.s3db\n";
        return 2;
    }
    const fs::path in = argv[1];
    const fs::path out = argv[2];
    fs::path temp = out;
    temp += ".tmp";
    try {
        std::ifstream file(in, std::ios::binary);
        if (!file) throw std::runtime_error(in.string() + ": cannot be read");
        const std::string sql{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
        if (file.bad()) throw std::runtime_error(in.string() + ": cannot be read");

        fs::remove(temp);
        {
            events::Database db(temp, events::Database::Mode::CreateWrite);
            db.exec("BEGIN");
            db.exec(sql);
            db.exec("COMMIT");
            db.close();
        }
        fs::rename(temp, out);
    } catch (const std::exception& e) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        std::cerr << "daylune_make_package: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
