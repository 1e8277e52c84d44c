// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpTexts.h"

namespace kurvilo {

std::string InfoTitleText(std::string_view title, std::string_view version) {
    return std::string(title) + " - Version " + std::string(version) + "\n" + MakerNotice;
}

std::string InfoAddressText() { return std::string("Website: ") + WebAddress + "\nE-Mail: " + MailAddress; }

}  // namespace kurvilo
