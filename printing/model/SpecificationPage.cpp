/*
 * Decides what the page holds from how many of the three parts are ticked. It holds nothing, the
 * index of the single ticked buffer, or the ticked plain texts in part order joined by one empty
 * line.
 */
#include "printing/model/SpecificationPage.h"

#include <QStringList>

namespace printing {

SpecificationPage composeSpecificationPage(const std::array<bool, 3>& ticked,
                                           const std::array<QString, 3>& plainTexts) {
    SpecificationPage page;
    int count = 0;
    for (bool t : ticked) count += t ? 1 : 0;
    if (count == 0) return page;
    if (count == 1) {
        page.kind = SpecificationPage::Single;
        // Exactly one entry is true here, so single ends at its index.
        for (int i = 0; i < 3; ++i)
            if (ticked[std::size_t(i)]) page.single = i;
        return page;
    }
    page.kind = SpecificationPage::Joined;
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        if (ticked[std::size_t(i)]) parts << plainTexts[std::size_t(i)];
    page.plainText = parts.join(PagePartSeparator);
    return page;
}

}  // namespace printing
