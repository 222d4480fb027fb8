/*
 * Turns two kinds of rich text into one comparable form: paragraphs, each with a paragraph look
 * and a list of text runs with a character look. runsOfDocument walks the blocks and fragments of
 * an editor QTextDocument. runsOfFlatOdf hands flat OpenDocument XML to OdfReader, which streams
 * through it once. The reader collects font faces, styles and list styles as it meets them, then
 * resolves each run's properties through span styles, the paragraph style's parent chain and the
 * defaults. describe and differences print paragraphs as one-line text and report, paragraph by
 * paragraph, where two documents differ. convertWithLibreOffice runs soffice headless to make the
 * files to compare. All lengths are points rounded to half points.
 */
#include "tests/support/platform/DocumentRuns.h"

#include "platform/documents/RtfReader.h"

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <optional>

namespace testsupport {

namespace {

// Rounds to the nearest half point, so small unit-conversion noise on either side compares equal:
// 10.3 gives 20.6, rounded to 21, so 10.5; 10.2 gives 10; 10.25 gives 20.5, which std::round takes
// away from zero, so 10.5.
double halfPoints(double pt) { return std::round(pt * 2) / 2; }

// The rounded value with no trailing zeros: 12.0 prints as "12", 10.5 as "10.5".
QString number(double pt) { return QString::number(halfPoints(pt)); }

// ---- the editor's document ----------------------------------------------------------------

CharLook lookOf(const QTextCharFormat& f, const QString& defaultFace, double defaultSize) {
    // Fields the format does not set take the default face and size, or stay at CharLook's own
    // defaults.
    CharLook l;
    QString face;
    // The family list takes precedence over the single family property; either may be empty.
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty()) face = families.first();
    if (face.isEmpty()) face = f.stringProperty(QTextFormat::FontFamily);
    l.face = face.isEmpty() ? defaultFace : face;
    // A format with no point size of its own takes the default size, so inherited sizes still
    // print.
    l.size = halfPoints(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultSize);
    // DemiBold (600) and heavier count as bold, the same cut the OpenDocument side makes with
    // numeric weights.
    l.bold = f.fontWeight() >= QFont::DemiBold;
    l.italic = f.fontItalic();
    l.strike = f.fontStrikeOut();
    // Qt keeps only one underline flag, so a double underline is read from the RTF reader's own
    // property and gives 2.
    l.underline = f.fontUnderline() ? (f.boolProperty(platform::RtfDoubleUnderline) ? 2 : 1) : 0;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) l.vertical = 1;
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) l.vertical = 2;
    if (f.fontCapitalization() == QFont::AllUppercase) l.caps = 1;
    if (f.fontCapitalization() == QFont::SmallCaps) l.caps = 2;
    // Only a brush the format sets explicitly, with a real style, gives a colour; otherwise color
    // stays empty, as on the OpenDocument side when no colour is given.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        l.color = f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        l.highlight = f.background().color().name();
    if (f.isAnchor()) l.link = f.anchorHref();
    return l;
}

// A picture's look: its size as shown (its own when the document gives none) and its link.
CharLook pictureLook(const QTextDocument& doc, const QTextImageFormat& f) {
    // Takes the link the picture sits in.
    CharLook l;
    if (f.isAnchor()) l.link = f.anchorHref();
    QSizeF size(f.width(), f.height());
    // A side of 0 or less means the document gives none, so the image resource named by the format
    // is loaded to use its own pixel size. If that resource cannot be decoded, the side stays 0.
    if (size.width() <= 0 || size.height() <= 0) {
        const QImage img = QImage::fromData(doc.resource(QTextDocument::ImageResource, QUrl(f.name())).toByteArray());
        if (size.width() <= 0) size.setWidth(img.width());
        if (size.height() <= 0) size.setHeight(img.height());
    }
    // Pixels to points at 0.75: a 200 px wide picture becomes 150pt.
    l.pictureWidth = halfPoints(size.width() * 0.75);
    l.pictureHeight = halfPoints(size.height() * 0.75);
    return l;
}

// Disc, circle and square all print as "bullet". The number codes "1", "a", "A", "i" and "I" are
// the same strings OpenDocument gives in style:num-format, so both sides compare directly.
QString listKind(QTextListFormat::Style s) {
    switch (s) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return QStringLiteral("bullet");
    case QTextListFormat::ListDecimal: return QStringLiteral("1");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("a");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("A");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("i");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("I");
    // Any other style, including none, prints as "none", like a list level with no format on the
    // OpenDocument side.
    default: return QStringLiteral("none");
    }
}

// Every tab type other than right and center, delimiter tabs included, prints as "left".
QString tabKind(QTextOption::TabType t) {
    return t == QTextOption::RightTab    ? QStringLiteral("right")
           : t == QTextOption::CenterTab ? QStringLiteral("center")
                                         : QStringLiteral("left");
}

// Reads a paragraph's look from its block format, turning pixel lengths into points.
ParaLook lookOf(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    ParaLook l;
    // Justify is tested first because its flag overlaps the others. Left or leading alignment
    // leaves align as ParaLook sets it.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) l.align = QStringLiteral("justify");
    else if (a & Qt::AlignHCenter)
        l.align = QStringLiteral("center");
    else if (a & Qt::AlignRight)
        l.align = QStringLiteral("right");
    // Each margin in pixels times 0.75: a 48 px left margin gives 36pt.
    l.left = halfPoints(f.leftMargin() * 0.75);
    l.right = halfPoints(f.rightMargin() * 0.75);
    l.indent = halfPoints(f.textIndent() * 0.75);
    l.before = halfPoints(f.topMargin() * 0.75);
    l.after = halfPoints(f.bottomMargin() * 0.75);
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A proportional height of 100 is the normal line and stays empty. The OpenDocument side
        // also leaves "100%" empty, so a plain paragraph prints no line entry on either side.
        if (std::lround(f.lineHeight()) != 100)
            l.lineHeight = QString::number(std::lround(f.lineHeight())) + QLatin1Char('%');
        break;
    case QTextBlockFormat::FixedHeight:
        // Fixed and minimum heights are pixels, so they become points like the margins: 24 px
        // prints "exactly 18pt".
        l.lineHeight = QStringLiteral("exactly ") + number(f.lineHeight() * 0.75) + "pt";
        break;
    case QTextBlockFormat::MinimumHeight:
        l.lineHeight = QStringLiteral("at least ") + number(f.lineHeight() * 0.75) + "pt";
        break;
    default: break;
    }
    // Tab positions count from where the first line starts, but they print from the paragraph
    // edge, never before 0. With left 36, indent -18 and a 72 px tab: 54 + 18 = "left 72pt".
    const double lineStart = std::max(0.0, l.left + l.indent);
    for (const QTextOption::Tab& t : f.tabPositions())
        l.tabs << tabKind(t.type) + QLatin1Char(' ') + number(t.position * 0.75 + lineStart) + "pt";
    if (QTextList* list = b.textList()) {
        const QTextListFormat lf = list->format();
        l.listLevel = lf.indent();
        l.listKind = listKind(lf.style());
        // itemNumber counts from 0, so the first item prints #1. Bullets carry no number.
        if (l.listKind != QLatin1String("bullet")) l.listNumber = list->itemNumber(b) + 1;
        // A list item's text stands at the list's indent and the paragraph's own margin.
        l.left = halfPoints((f.leftMargin() + lf.indent() * b.document()->indentWidth()) * 0.75);
        l.indent = 0;
        l.tabs.clear();
    }
    return l;
}

// ---- flat OpenDocument --------------------------------------------------------------------

double toPoints(const QString& length) {
    // Lengths in points for each unit suffix: "2.54cm" gives 72 and "8px" gives 6.
    static const std::pair<const char*, double> units[] = {{"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4},
                                                           {"pt", 1},  {"pc", 12},        {"px", 0.75}};
    for (const auto& [unit, factor] : units)
        if (length.endsWith(QLatin1String(unit))) return length.chopped(int(qstrlen(unit))).toDouble() * factor;
    // A bare number is taken as points. An empty or unparsable string gives 0, so missing margins
    // and sizes read as 0.
    return length.toDouble();
}

// The properties of an OpenDocument style: its attributes of text, paragraph and tab stops.
struct OdfStyle {
    // Name of the style to fall back to when this one lacks a property; empty ends the chain.
    QString parent;
    // List style the paragraph style brings with it; used when a list element names none.
    QString listStyle;
    // Attribute name to value, taken as written from the text-properties and paragraph-properties
    // elements.
    QHash<QString, QString> text, para;
    QStringList tabs;  // "kind position-in-points"
    // True once a tab-stops element is seen, even an empty one. An empty list then still stops the
    // search up the parent chain, so a style can clear the tabs it would inherit.
    bool hasTabs = false;
};

// One level of a list style: its kind in listKind's codes, its left margin in points, and its
// first number.
struct ListLevel {
    QString kind;
    double left = 0;
    int start = 1;
};

// Reads flat OpenDocument in a single forward pass over a QXmlStreamReader. Only styles that
// appear before office:text apply to the body, because the body is read as soon as it is met.
class OdfReader {
public:
    explicit OdfReader(const QByteArray& xml) : xml_(xml) {}

    DocumentRuns read(QString* error) {
        // The outer loop handles the top-level elements; the read… helpers consume whole
        // sub-trees, so each element is seen by one loop only.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (!xml_.isStartElement()) continue;
            const QStringView n = xml_.qualifiedName();
            // Maps a face's name to its family, with quotes stripped, so style:font-name can be
            // turned into the family the editor reports.
            if (n == u"style:font-face") {
                QString family = attr("svg:font-family");
                family.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
                faces_.insert(attr("style:name"), family);
            } else if (n == u"style:default-style" && attr("style:family") == QLatin1String("paragraph")) {
                readStyle(defaults_, n.toString());
            } else if (n == u"style:style") {
                const QString family = attr("style:family");
                const QString name = attr("style:name");
                OdfStyle s;
                s.parent = attr("style:parent-style-name");
                s.listStyle = attr("style:list-style-name");
                readStyle(s, n.toString());
                (family == QLatin1String("text") ? textStyles_ : paraStyles_).insert(name, s);
            } else if (n == u"text:list-style") {
                readListStyle();
            } else if (n == u"config:config-item" && attr("config:name") == QLatin1String("TabsRelativeToIndent")) {
                tabsRelative_ = xml_.readElementText() == QLatin1String("true");
            } else if (n == u"office:text") {
                readBody();
            }
        }
        // Any XML error drops the whole result: an empty document comes back, and the reader's
        // message goes to error when given.
        if (xml_.hasError()) {
            if (error) *error = xml_.errorString();
            return {};
        }
        return doc_;
    }

private:
    // An empty string when the current element lacks the attribute.
    QString attr(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    // Reads up to the end tag of the style element given. A later properties element of the same
    // kind overwrites keys an earlier one set.
    void readStyle(OdfStyle& s, const QString& element) {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.qualifiedName() == element) return;
            if (!xml_.isStartElement()) continue;
            QHash<QString, QString>* into = nullptr;
            if (xml_.qualifiedName() == u"style:text-properties") into = &s.text;
            else if (xml_.qualifiedName() == u"style:paragraph-properties")
                into = &s.para;
            else if (xml_.qualifiedName() == u"style:tab-stops")
                s.hasTabs = true;
            else if (xml_.qualifiedName() == u"style:tab-stop") {
                const QString type = attr("style:type");
                // A tab stop with no type is left; its position is stored in points, as text after
                // the kind.
                s.tabs << (type.isEmpty() ? QStringLiteral("left") : type) + QLatin1Char(' ') +
                              QString::number(toPoints(attr("style:position")));
            }
            if (into)
                for (const QXmlStreamAttribute& a : xml_.attributes())
                    into->insert(a.qualifiedName().toString(), a.value().toString());
        }
    }

    void readListStyle() {
        // Inserting by name means a list style is kept even when it lists no levels.
        QHash<int, ListLevel>& levels = lists_[attr("style:name")];
        int level = 0;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.qualifiedName() == u"text:list-style") return;
            if (!xml_.isStartElement()) continue;
            const QStringView n = xml_.qualifiedName();
            if (n == u"text:list-level-style-bullet" || n == u"text:list-level-style-number") {
                // ODF levels count from 1, the same depth readBody gets from nesting text:list
                // elements.
                level = attr("text:level").toInt();
                ListLevel& l = levels[level];
                // A numbered level takes its num-format ("1", "a", "i"…); an empty format prints
                // as "none".
                l.kind = n == u"text:list-level-style-bullet" ? QStringLiteral("bullet") : attr("style:num-format");
                if (l.kind.isEmpty()) l.kind = QStringLiteral("none");
                if (!attr("text:start-value").isEmpty()) l.start = attr("text:start-value").toInt();
            } else if (n == u"style:list-level-label-alignment" && level > 0) {
                levels[level].left = toPoints(attr("fo:margin-left"));
            }
        }
    }

    // The properties of the nearest style, following its parents, that gives one of the keys;
    // nullptr when none does.
    const QHash<QString, QString>* styleWith(const QHash<QString, OdfStyle>& styles, const QString& name, bool text,
                                             const QStringList& keys) const {
        // Follows parents for at most 16 steps, so a cycle of styles cannot loop forever. A name
        // with no style ends the search.
        QString n = name;
        for (int depth = 0; depth < 16 && !n.isEmpty(); ++depth) {
            const auto it = styles.constFind(n);
            if (it == styles.constEnd()) break;
            const QHash<QString, QString>& props = text ? it->text : it->para;
            for (const QString& k : keys)
                if (props.contains(k)) return &props;
            n = it->parent;
        }
        return nullptr;
    }

    // The text properties in force: those of the spans, else of the paragraph's style, else the
    // defaults. Keys that go together (a colour and "the window's colour") are looked up
    // together, so that the nearer one wins.
    const QHash<QString, QString>& textWith(const QStringList& keys) const {
        // spans_ lists the open spans outermost first; walking it from the back makes the
        // innermost span win.
        for (auto it = spans_.crbegin(); it != spans_.crend(); ++it)
            if (const auto* props = styleWith(textStyles_, *it, true, keys)) return *props;
        if (const auto* props = styleWith(paraStyles_, paraStyle_, true, keys)) return *props;
        return defaults_.text;
    }

    // Empty when no span, paragraph style or default gives the key.
    QString textValue(const QString& key) const { return textWith({key}).value(key); }

    // Paragraph properties come from the paragraph style chain, then the defaults; spans play no
    // part.
    QString paraValue(const QString& key) const {
        const auto* props = styleWith(paraStyles_, paraStyle_, false, {key});
        return (props ? *props : defaults_.para).value(key);
    }

    CharLook currentLook() const {
        CharLook l;
        // Bold is the keyword or a numeric weight of 600 or more, like the editor's DemiBold cut.
        l.bold = textValue(QStringLiteral("fo:font-weight")) == QLatin1String("bold") ||
                 textValue(QStringLiteral("fo:font-weight")).toInt() >= 600;
        l.italic = textValue(QStringLiteral("fo:font-style")) == QLatin1String("italic");
        const QString ul = textValue(QStringLiteral("style:text-underline-style"));
        if (!ul.isEmpty() && ul != QLatin1String("none"))
            l.underline = textValue(QStringLiteral("style:text-underline-type")) == QLatin1String("double") ? 2 : 1;
        const QString st = textValue(QStringLiteral("style:text-line-through-style"));
        l.strike = !st.isEmpty() && st != QLatin1String("none");
        // Only the first word of the position counts: "super 58%" is raised. A percentage is
        // raised when above 0 and lowered when below; "0%" is neither.
        const QString pos = textValue(QStringLiteral("style:text-position")).section(QLatin1Char(' '), 0, 0);
        if (pos == QLatin1String("super") || (pos.endsWith(QLatin1Char('%')) && pos.chopped(1).toDouble() > 0))
            l.vertical = 1;
        if (pos == QLatin1String("sub") || (pos.endsWith(QLatin1Char('%')) && pos.chopped(1).toDouble() < 0))
            l.vertical = 2;
        if (textValue(QStringLiteral("fo:text-transform")) == QLatin1String("uppercase")) l.caps = 1;
        // Tested after uppercase, so small capitals win when a style gives both.
        if (textValue(QStringLiteral("fo:font-variant")) == QLatin1String("small-caps")) l.caps = 2;
        l.hidden = textValue(QStringLiteral("text:display")) == QLatin1String("none");
        const QString fontName = textValue(QStringLiteral("style:font-name"));
        // A known font name becomes its face's family; an unknown name is used as it stands. With
        // no name, fo:font-family is used with its quotes removed.
        l.face = faces_.value(fontName, fontName);
        if (l.face.isEmpty()) l.face = textValue(QStringLiteral("fo:font-family")).remove(QLatin1Char('\''));
        // No size anywhere gives 0pt.
        l.size = halfPoints(toPoints(textValue(QStringLiteral("fo:font-size"))));
        const QHash<QString, QString>& colour = textWith(
            {QStringLiteral("fo:color"), QStringLiteral("style:use-window-font-color")});
        // When the nearest style says to use the window's colour, any colour from a farther style
        // is ignored and color stays empty.
        if (colour.value(QStringLiteral("style:use-window-font-color")) != QLatin1String("true"))
            l.color = colour.value(QStringLiteral("fo:color"));
        const QString bg = textValue(QStringLiteral("fo:background-color"));
        // A transparent background means no highlight; an absent one leaves highlight empty too.
        if (bg != QLatin1String("transparent")) l.highlight = bg;
        l.link = link_;
        return l;
    }

    ParaLook currentParaLook() const {
        ParaLook l;
        const QString a = paraValue(QStringLiteral("fo:text-align"));
        // "end" counts as right. "start", "left" and unknown values leave align as ParaLook sets
        // it.
        if (a == QLatin1String("end") || a == QLatin1String("right")) l.align = QStringLiteral("right");
        else if (a == QLatin1String("center"))
            l.align = QStringLiteral("center");
        else if (a == QLatin1String("justify"))
            l.align = QStringLiteral("justify");
        l.left = halfPoints(toPoints(paraValue(QStringLiteral("fo:margin-left"))));
        l.right = halfPoints(toPoints(paraValue(QStringLiteral("fo:margin-right"))));
        l.indent = halfPoints(toPoints(paraValue(QStringLiteral("fo:text-indent"))));
        l.before = halfPoints(toPoints(paraValue(QStringLiteral("fo:margin-top"))));
        l.after = halfPoints(toPoints(paraValue(QStringLiteral("fo:margin-bottom"))));
        const QString lh = paraValue(QStringLiteral("fo:line-height"));
        const QString least = paraValue(QStringLiteral("style:line-height-at-least"));
        // Percentages other than 100% are rounded to whole percent, like the editor side: "115.4%"
        // prints "115%".
        if (lh.endsWith(QLatin1Char('%'))) {
            if (lh != QLatin1String("100%"))
                l.lineHeight = QString::number(std::lround(lh.chopped(1).toDouble())) + QLatin1Char('%');
        } else if (!lh.isEmpty() && lh != QLatin1String("normal")) {
            l.lineHeight = QStringLiteral("exactly ") + number(toPoints(lh)) + "pt";
        } else if (!least.isEmpty() && toPoints(least) > 0) {
            l.lineHeight = QStringLiteral("at least ") + number(toPoints(least)) + "pt";
        }
        // The tab stops of the paragraph's own style, else of the style it is based on.
        QString n = paraStyle_;
        for (int depth = 0; depth < 16 && !n.isEmpty(); ++depth) {
            const auto it = paraStyles_.constFind(n);
            if (it == paraStyles_.constEnd()) break;
            // The first style in the chain that declares tab stops gives them all, even when it
            // declares none.
            if (it->hasTabs) {
                for (const QString& t : it->tabs)
                    l.tabs << t.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                                  number(t.section(QLatin1Char(' '), 1).toDouble() + (tabsRelative_ ? l.left : 0)) +
                                  "pt";
                break;
            }
            n = it->parent;
        }
        // listNames_ holds one name per open text:list, so its size is the paragraph's list level.
        if (!listNames_.isEmpty()) {
            QString style = listNames_.first();
            if (style.isEmpty()) style = styleListName();
            // A level the list style does not define gives an empty kind, printed as "none", with
            // margin 0 and start 1.
            const ListLevel level = lists_.value(style).value(int(listNames_.size()));
            l.listLevel = int(listNames_.size());
            l.listKind = level.kind.isEmpty() ? QStringLiteral("none") : level.kind;
            // The level's margin applies only when the paragraph's own style chain gives no
            // margin-left.
            if (paraValue(QStringLiteral("fo:margin-left")).isEmpty()) l.left = halfPoints(level.left);
            l.indent = 0;
            l.tabs.clear();
            // An item numbers the lower levels anew.
            QList<int>& counters = counters_[style];
            while (counters.size() < l.listLevel) counters << 0;
            counters.resize(l.listLevel);
            if (l.listKind != QLatin1String("bullet") && l.listKind != QLatin1String("none")) {
                // An item's start value sets the counter one below it, so start 5 gives 5. A
                // counter still at 0 starts from the level's own start value.
                if (!itemStart_.isEmpty() && itemStart_.back() > 0) counters.back() = itemStart_.back() - 1;
                else if (counters.back() == 0)
                    counters.back() = level.start - 1;
                l.listNumber = ++counters.back();
            }
        }
        return l;
    }

    // The first list style named along the paragraph style's parent chain; empty when none is.
    QString styleListName() const {
        QString n = paraStyle_;
        for (int depth = 0; depth < 16 && !n.isEmpty(); ++depth) {
            const auto it = paraStyles_.constFind(n);
            if (it == paraStyles_.constEnd()) break;
            if (!it->listStyle.isEmpty()) return it->listStyle;
            n = it->parent;
        }
        return QString();
    }

    void add(const QString& text) {
        // Empty text adds no run. Runs go to the last paragraph, so one must already exist, as
        // readParagraph or a table row makes.
        if (text.isEmpty()) return;
        doc_.back().runs.append(TextRun{text, currentLook()});
    }

    void readBody() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.qualifiedName() == u"office:text") return;
            // Each list end drops the name its start pushed.
            if (xml_.isEndElement() && xml_.qualifiedName() == u"text:list") {
                listNames_.removeLast();
                continue;
            }
            if (xml_.isEndElement() && xml_.qualifiedName() == u"table:table-row") {
                inRow_ = false;
                continue;
            }
            if (!xml_.isStartElement()) continue;
            const QStringView n = xml_.qualifiedName();
            if (n == u"text:list") {
                // A list that does not say it continues numbers its items from the start again.
                if (listNames_.isEmpty() && attr("text:continue-numbering") != QLatin1String("true") &&
                    attr("text:continue-list").isEmpty())
                    counters_.remove(attr("text:style-name"));
                listNames_ << attr("text:style-name");
                // A new list drops the outer item's start value, so its first item does not take
                // that number.
                itemStart_.clear();
            } else if (n == u"text:list-item" || n == u"text:list-header") {
                // A missing start value gives 0, which currentParaLook ignores.
                itemStart_ = {attr("text:start-value").toInt()};
            } else if (n == u"text:p" || n == u"text:h") {
                readParagraph(n.toString());
                // Only the item's first paragraph uses its start value.
                itemStart_.clear();
            } else if (n == u"table:table-row") {
                // A table row as the editor shows it: one line, its cells after tabs.
                inRow_ = true;
                // A row becomes one paragraph with no style, so cell paragraphs add their text to
                // it instead of making paragraphs of their own.
                firstCell_ = true;
                paraStyle_.clear();
                doc_.append(Paragraph{});
                doc_.back().tableRow = true;
            } else if (n == u"table:table-cell") {
                // Every cell after the first is set off by a tab run, so a three-cell row reads
                // "a\tb\tc".
                if (!firstCell_) doc_.back().runs.append(TextRun{QStringLiteral("\t"), currentLook()});
                firstCell_ = false;
            }
        }
    }

    void readParagraph(const QString& element) {
        paraStyle_ = attr("text:style-name");
        // A list that names no style takes the style's list from the first paragraph in it, and
        // keeps it for later items.
        if (!listNames_.isEmpty() && listNames_.first().isEmpty()) listNames_.first() = styleListName();
        // Inside a table row the paragraph adds nothing: its runs join the row's paragraph.
        if (!inRow_) doc_.append(Paragraph{currentParaLook(), {}});
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isCharacters()) {
                QString t = xml_.text().toString();
                // Newlines in the character data become spaces. A real line break comes only from
                // text:line-break.
                t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                add(t);
                continue;
            }
            const QStringView n = xml_.qualifiedName();
            if (xml_.isEndElement()) {
                // The paragraph ends at the end tag of its own element.
                if (n == element) return;
                if (n == u"text:span") spans_.removeLast();
                if (n == u"text:a") {
                    // A link pushed its style like a span, so its end pops one too and ends the
                    // link.
                    spans_.removeLast();
                    link_.clear();
                }
                continue;
            }
            if (!xml_.isStartElement()) continue;
            if (n == u"text:span") spans_ << attr("text:style-name");
            else if (n == u"text:a") {
                link_ = attr("xlink:href");
                spans_ << attr("text:style-name");
            } else if (n == u"text:s")
                add(QString(std::max(1, attr("text:c").toInt()), QLatin1Char(' ')));
            else if (n == u"text:tab")
                add(QStringLiteral("\t"));
            else if (n == u"text:line-break")
                add(QString(QChar(0x2028)));
            else if (n == u"draw:frame") {
                // A frame is one picture run: an object replacement character sized from svg:width
                // and svg:height. Its content is skipped.
                CharLook l;
                l.link = link_;
                l.pictureWidth = halfPoints(toPoints(attr("svg:width")));
                l.pictureHeight = halfPoints(toPoints(attr("svg:height")));
                doc_.back().runs.append(TextRun{QString(QChar(QChar::ObjectReplacementCharacter)), l});
                xml_.skipCurrentElement();
            } else if (n == u"text:note" || n == u"office:annotation" || n == u"text:bookmark-ref") {
                // Notes, annotations and bookmark references are skipped with their content, so
                // their text stays out of the paragraph.
                xml_.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader xml_;
    QHash<QString, QString> faces_;
    OdfStyle defaults_;
    QHash<QString, OdfStyle> textStyles_, paraStyles_;
    QHash<QString, QHash<int, ListLevel>> lists_;
    // Tabs count from the indent unless the document's settings say otherwise.
    bool tabsRelative_ = true;
    DocumentRuns doc_;
    QString paraStyle_;
    QStringList spans_;
    QString link_;
    QStringList listNames_;  // the style of each list the paragraph is in, outermost first
    // Start value of the current list item, as one entry; empty when no item applies.
    QList<int> itemStart_;
    bool inRow_ = false, firstCell_ = false;
    // Mutable because currentParaLook, though const, advances the numbering.
    mutable QHash<QString, QList<int>> counters_;
};

// Runs next to each other with the same look as one run; empty runs dropped.
QList<TextRun> merged(const QList<TextRun>& runs) {
    // Picture runs are never joined, so each picture stays a run of its own; the runs next to them
    // differ in look and stay apart too.
    QList<TextRun> out;
    for (const TextRun& r : runs) {
        if (r.text.isEmpty()) continue;
        const bool picture = r.look.pictureWidth > 0 || r.look.pictureHeight > 0;
        if (!out.isEmpty() && !picture && out.back().look == r.look) out.back().text += r.text;
        else
            out.append(r);
    }
    return out;
}

// Face and size always print first; the other parts follow in a fixed order and only when set.
QString describe(const CharLook& l) {
    QStringList p;
    p << l.face << number(l.size) + "pt";
    if (l.bold) p << QStringLiteral("bold");
    if (l.italic) p << QStringLiteral("italic");
    if (l.underline) p << (l.underline == 2 ? QStringLiteral("double underline") : QStringLiteral("underline"));
    if (l.strike) p << QStringLiteral("struck");
    if (l.vertical) p << (l.vertical == 1 ? QStringLiteral("raised") : QStringLiteral("lowered"));
    if (l.caps) p << (l.caps == 1 ? QStringLiteral("capitals") : QStringLiteral("small capitals"));
    if (l.hidden) p << QStringLiteral("hidden");
    if (!l.color.isEmpty()) p << QStringLiteral("colour ") + l.color;
    if (!l.highlight.isEmpty()) p << QStringLiteral("highlight ") + l.highlight;
    if (!l.link.isEmpty()) p << QStringLiteral("link ") + l.link;
    if (l.pictureWidth > 0 || l.pictureHeight > 0)
        p << QStringLiteral("picture %1x%2pt").arg(number(l.pictureWidth), number(l.pictureHeight));
    return p.join(QStringLiteral(", "));
}

}  // namespace

DocumentRuns runsOfDocument(const QTextDocument& doc, const QString& defaultFace, double defaultSize) {
    DocumentRuns out;
    // One paragraph per block, in document order.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p{lookOf(b), {}};
        QString previousHidden;
        QVariant previousPlace;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const CharLook look = lookOf(frag.charFormat(), defaultFace, defaultSize);
            // Hidden text the document keeps for the file stands before the text that holds it.
            const QString hidden = frag.charFormat().stringProperty(platform::RtfHiddenBefore);
            const QVariant place = frag.charFormat().property(platform::RtfBeforePlace);
            // Text typed next to it took its format: the hidden text stands once, before the first.
            const bool samePlace = !hidden.isEmpty() && hidden == previousHidden && place == previousPlace;
            previousHidden = hidden;
            previousPlace = place;
            if (!hidden.isEmpty() && !samePlace) {
                CharLook h = look;
                h.hidden = true;
                // The hidden run takes the text's look but no picture size, even when it precedes
                // a picture.
                h.pictureWidth = h.pictureHeight = 0;
                p.runs.append(TextRun{hidden, h});
            }
            if (frag.charFormat().isImageFormat()) {
                // An image fragment may hold several pictures with one format; each character
                // becomes its own picture run, as merged keeps them.
                for (QChar c : frag.text())
                    p.runs.append(TextRun{QString(c), pictureLook(doc, frag.charFormat().toImageFormat())});
            } else {
                p.runs.append(TextRun{frag.text(), look});
            }
        }
        // Hidden text at the end of the block uses the block's character format for its look.
        const QString hiddenAtEnd = b.blockFormat().stringProperty(platform::RtfHiddenAtEnd);
        if (!hiddenAtEnd.isEmpty()) {
            CharLook h = lookOf(b.charFormat(), defaultFace, defaultSize);
            h.hidden = true;
            p.runs.append(TextRun{hiddenAtEnd, h});
        }
        out.append(p);
    }
    return out;
}

// A new reader per call, so no state is carried between documents.
DocumentRuns runsOfFlatOdf(const QByteArray& xml, QString* error) { return OdfReader(xml).read(error); }

QString describe(const Paragraph& p) {
    QStringList head;
    head << p.look.align;
    for (const auto& [name, v] : {std::pair{"left", p.look.left},
                                  {"right", p.look.right},
                                  {"first line", p.look.indent},
                                  {"before", p.look.before},
                                  {"after", p.look.after}})
        if (v != 0) head << QLatin1String(name) + QLatin1Char(' ') + number(v) + "pt";
    if (!p.look.lineHeight.isEmpty()) head << QStringLiteral("line ") + p.look.lineHeight;
    if (!p.look.tabs.isEmpty()) head << QStringLiteral("tabs ") + p.look.tabs.join(QLatin1Char('/'));
    if (p.look.listLevel)
        head << QStringLiteral("list level %1 %2").arg(p.look.listLevel).arg(p.look.listKind) +
                    (p.look.listNumber ? QStringLiteral(" #%1").arg(p.look.listNumber) : QString());
    QString out = QLatin1Char('[') + head.join(QStringLiteral(", ")) + QLatin1Char(']');
    for (const TextRun& r : merged(p.runs)) {
        QString t = r.text;
        // Tabs and line separators are escaped so each paragraph stays on one line.
        t.replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QChar(0x2028), QStringLiteral("\\n"));
        out += QStringLiteral(" \u00ab") + t + QStringLiteral("\u00bb(") + describe(r.look) + QLatin1Char(')');
    }
    return out;
}

QString differences(const DocumentRuns& expected, const DocumentRuns& actual) {
    QString out;
    // Goes to the longer document's length; a paragraph one side lacks prints as "(none)".
    const qsizetype n = std::max(expected.size(), actual.size());
    const auto textOf = [](const Paragraph& p) {
        QString t;
        for (const TextRun& r : p.runs)
            if (!r.look.hidden) t += r.text;
        return QStringLiteral("[table row] \u00ab") + t + QStringLiteral("\u00bb");
    };
    for (qsizetype i = 0; i < n; ++i) {
        // If either side is a table row, only the visible text is compared, without looks.
        const bool row = (i < expected.size() && expected[i].tableRow) || (i < actual.size() && actual[i].tableRow);
        const auto line = [&](const DocumentRuns& d) {
            return i >= d.size() ? QStringLiteral("(none)") : row ? textOf(d[i]) : describe(d[i]);
        };
        const QString e = line(expected);
        const QString a = line(actual);
        // Paragraphs are numbered from 1 in the report; an empty result means the documents match.
        if (e != a) out += QStringLiteral("paragraph %1\n  expected %2\n  actual   %3\n").arg(i + 1).arg(e, a);
    }
    return out;
}

bool convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir,
                            const QString& profileDir, QString* log) {
    // soffice is looked up on PATH; without it, the log says so and nothing runs.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        if (log) *log = QStringLiteral("LibreOffice (soffice) is not installed");
        return false;
    }
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + profileDir,
                     QStringLiteral("--headless"),
                     QStringLiteral("--convert-to"),
                     format,
                     QStringLiteral("--outdir"),
                     outDir};
    lo.start(soffice, args + files);
    // Far longer than any conversion takes, even on a machine whose every core is busy.
    const bool finished = lo.waitForFinished(600000);
    // The merged output comes back in log, whether or not the conversion worked.
    if (log) *log = QString::fromLocal8Bit(lo.readAll());
    // False when soffice did not finish in time or did not exit normally.
    return finished && lo.exitStatus() == QProcess::NormalExit;
}

}  // namespace testsupport
