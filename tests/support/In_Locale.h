#pragma once
// The C library put into a locale for a test's steps and back afterwards, as the program is
// once Qt has set the user's locale at its start. A test that names a locale needs it
// installed (.ci/setup.sh generates the ones the tests use): Installed() says whether it is.
#include <clocale>
#include <string>

class In_Locale {
public:
    explicit In_Locale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr))
    {
        installed_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~In_Locale() { std::setlocale(LC_ALL, saved_.c_str()); }
    In_Locale(const In_Locale&) = delete;
    In_Locale& operator=(const In_Locale&) = delete;

    bool Installed() const { return installed_; }

private:
    std::string saved_;
    bool installed_ = false;
};

// Locales of users the program serves: the point and the comma as decimal separator, the
// Turkish letter case, right-to-left and East Asian languages.
inline const char* const Test_Locales[] = {"C",           "en_US.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8",
                                           "tr_TR.UTF-8", "pt_BR.UTF-8", "vi_VN.UTF-8", "fa_IR.UTF-8",
                                           "ar_EG.UTF-8", "ja_JP.UTF-8"};
