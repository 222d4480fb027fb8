/*
 * Finds the volumes the user can switch between and shows them, and the folders of one volume, in
 * two list controls. volumesFromMountTable turns a mount table, with device, mount point and file
 * system on each line, into the home folder, the mounted media and the root, in that order.
 * mountedVolumes feeds it this process's table, unless a volume source has been set for
 * DriveListBox to use instead. DriveListBox reads the volumes again whenever its list opens and
 * picks the volume that holds a path by the longest prefix. DirListBox lists a folder's ancestors
 * from the root down and then its subfolders, and opening an entry moves there; both controls
 * raise Change only when their value changes.
 */
#include "platform/widgets/FileLists.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

namespace platform {

namespace {

// File systems that hold no user's files.
const QStringList PseudoFileSystems = {
    QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("devpts"),
    QStringLiteral("devtmpfs"),   QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
    QStringLiteral("securityfs"), QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
    QStringLiteral("pstore"),     QStringLiteral("bpf"),         QStringLiteral("autofs"),
    QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),   QStringLiteral("fusectl"),
    QStringLiteral("configfs"),   QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
    QStringLiteral("squashfs"),   QStringLiteral("nsfs"),
};

// Octal escapes of the mount table ("\040" for a blank).
QString unescapeMountPath(const QByteArray& field) {
    // A backslash followed by three characters is read as an octal code: "\040" gives 32, a blank.
    // When those three are not octal digits, the backslash is copied as it is. The bytes are
    // decoded with the local file-name encoding.
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QFile::decodeName(out);
}

// A medium's own folder: /media/<name>, /media/<user>/<name>, /run/media/<user>/<name>,
// /mnt or /mnt/<name>.
bool isMediumFolder(const QString& path) {
    // Counts the path's parts: /media/usb has 2, /media/<user>/usb 3, /mnt alone 1 and
    // /run/media/<user>/usb 4. The root has none and is not a medium.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;
    if (parts[0] == QLatin1String("media")) return parts.size() == 2 || parts.size() == 3;
    if (parts[0] == QLatin1String("mnt")) return parts.size() <= 2;
    if (parts[0] == QLatin1String("run") && parts.size() == 4 && parts[1] == QLatin1String("media")) return true;
    return false;
}

bool isUnder(const QString& path, const QString& folder) {
    // The root holds every absolute path. Other folders need a slash after them, so /media/usb2 is
    // not under /media/usb.
    if (folder == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// When set, this replaces mountedVolumes as the list DriveListBox reads.
std::function<std::vector<Volume>()>& volumeSource() {
    static std::function<std::vector<Volume>()> source;
    return source;
}

}  // namespace

std::vector<Volume> volumesFromMountTable(const QByteArray& mountTable, const QString& home) {
    std::vector<Volume> volumes;
    const QString homePath = QDir::cleanPath(home);
    // The home folder always comes first.
    volumes.push_back({homePath, QStringLiteral("Home Folder (%1)").arg(homePath)});
    for (const QByteArray& line : mountTable.split('\n')) {
        // simplified collapses runs of whitespace so that split yields the fields. Lines with
        // fewer than three fields, blank lines included, are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3) continue;
        if (PseudoFileSystems.contains(QString::fromLatin1(fields[2]))) continue;
        const QString path = QDir::cleanPath(unescapeMountPath(fields[1]));
        if (!isMediumFolder(path)) continue;
        bool known = false;
        // A path listed twice, or the home folder mounted as a medium, appears only once.
        for (const Volume& v : volumes) known = known || v.path == path;
        if (known) continue;
        const QString name = QFileInfo(path).fileName();
        volumes.push_back({path, QStringLiteral("%1 (%2)").arg(name, path)});
    }
    // The root comes last, unless it is already the home folder.
    if (homePath != QLatin1String("/")) volumes.push_back({QStringLiteral("/"), QStringLiteral("File System (/)")});
    return volumes;
}

std::vector<Volume> mountedVolumes() {
    QFile table(QStringLiteral("/proc/self/mounts"));
    QByteArray text;
    // An unreadable table leaves text empty, which gives only the home folder and the root.
    if (table.open(QIODevice::ReadOnly)) text = table.readAll();
    return volumesFromMountTable(text, QDir::homePath());
}

// ---- DriveListBox ----------------------------------------------------------------------------

namespace {

// A combo box that tells its control before the list opens, so the volumes are read again.
class DriveCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    // refresh runs before Qt shows the popup, so volumes mounted since then appear.
    void showPopup() override {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

}  // namespace

void DriveListBox::setVolumeSource(std::function<std::vector<Volume>()> source) { volumeSource() = std::move(source); }

DriveListBox::DriveListBox(Form& form, Container& parent, const QString& name, int index)
    : Control(form, parent, name, index) {
    foreColor_ = SysWindowText;
    backColor_ = SysWindowBackground;
    auto* c = new DriveCombo(parent.containerWidget());
    c->setEditable(false);
    c->beforePopup = [this] { refresh(); };
    setWidget(c);
    // activated comes from the user's choice; syncing_ keeps a rebuild in syncWidget from counting
    // as a pick.
    QObject::connect(c, &QComboBox::activated, c, [this](int i) {
        if (!syncing_) pick(i);
    });
    refresh();
    // The volume of the current folder, chosen before any handler is attached.
    setDrive(QDir::currentPath());
}

// Gives the index of drive_ in volumes_ by path, or -1.
int DriveListBox::listIndex() const {
    for (size_t i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].path == drive_) return int(i);
    return -1;
}

void DriveListBox::syncWidget() {
    auto* c = qobject_cast<QComboBox*>(widget_.data());
    if (!c) return;
    // Rebuilding the items resets the current index; setting it from listIndex() afterwards shows
    // drive_ again.
    syncing_ = true;
    c->clear();
    for (const Volume& v : volumes_) c->addItem(v.label);
    c->setCurrentIndex(listIndex());
    syncing_ = false;
}

void DriveListBox::refresh() {
    volumes_ = volumeSource() ? volumeSource()() : mountedVolumes();
    // The chosen volume stays in the list while it is chosen, even when it has gone.
    if (!drive_.isEmpty() && listIndex() < 0) volumes_.push_back({drive_, drive_});
    syncWidget();
}

void DriveListBox::setDrive(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    QString best;
    // The longest volume path that holds the path wins: with /home/u, /media/usb and /, the path
    // /media/usb/docs gives /media/usb. A path under none of them, such as a relative one, falls
    // to the root.
    for (const Volume& v : volumes_)
        if (isUnder(clean, v.path) && v.path.size() > best.size()) best = v.path;
    if (best.isEmpty()) best = QStringLiteral("/");
    const bool changed = best != drive_;
    drive_ = best;
    // A drive missing from the volumes, such as the root when the source lists none, is appended
    // so that it can be shown.
    if (listIndex() < 0) volumes_.push_back({drive_, drive_});
    syncWidget();
    if (changed) raiseChange();
}

void DriveListBox::pick(int i) {
    // Out-of-range picks are ignored, and picking the shown volume again raises no Change.
    if (i < 0 || i >= listCount()) return;
    const QString chosen = volumes_[size_t(i)].path;
    const bool changed = chosen != drive_;
    drive_ = chosen;
    syncWidget();
    if (changed) raiseChange();
}

// ---- DirListBox ------------------------------------------------------------------------------

DirListBox::DirListBox(Form& form, Container& parent, const QString& name, int index)
    : Control(form, parent, name, index) {
    foreColor_ = SysWindowText;
    backColor_ = SysWindowBackground;
    auto* l = new QListWidget(parent.containerWidget());
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    setWidget(l);
    // itemActivated opens the entry; currentRowChanged only tracks the selection.
    QObject::connect(l, &QListWidget::itemActivated, l, [this, l](QListWidgetItem* item) { open(l->row(item)); });
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) { listIndex_ = row; });
    setPath(QDir::currentPath());
}

bool DirListBox::setPath(const QString& folder) {
    const QFileInfo info(folder);
    // An empty, missing or unreadable folder is refused, which leaves path_ and the listing as
    // they were.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !QDir(folder).isReadable()) return false;
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const bool changed = clean != path_;
    path_ = clean;
    // fill runs even when the path is unchanged, so setting the same folder reads its subfolders
    // again.
    fill();
    if (changed) raiseChange();
    return true;
}

void DirListBox::refresh() { fill(); }

void DirListBox::fill() {
    entries_.clear();
    // For /home/u the ancestors are /, /home and /home/u. ancestors_ is then 3 and listIndex_
    // becomes 2, the current folder, and the subfolders follow, sorted by name with case ignored.
    const QStringList parts = path_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    entries_ << at;
    for (const QString& part : parts) {
        at = at == QLatin1String("/") ? at + part : at + QLatin1Char('/') + part;
        entries_ << at;
    }
    ancestors_ = int(entries_.size());
    QStringList inside = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : inside)
        entries_ << (path_ == QLatin1String("/") ? path_ + name : path_ + QLatin1Char('/') + name);
    listIndex_ = ancestors_ - 1;
    auto* l = qobject_cast<QListWidget*>(widget_.data());
    // Without a widget the entries are still built.
    if (!l) return;
    // Blocking signals keeps clear and the refill from overwriting listIndex_ through
    // currentRowChanged.
    QSignalBlocker block(l);
    l->clear();
    const QIcon open = l->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = l->style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < entries_.size(); ++i) {
        // Ancestors indent two blanks per level. Subfolders sit one level past the current folder,
        // so under /home/u they indent six blanks.
        const int depth = i < ancestors_ ? i : ancestors_;
        const QString name = i == 0 ? QStringLiteral("/") : QFileInfo(entries_[i]).fileName();
        auto* item = new QListWidgetItem(i < ancestors_ ? open : closed, QString(depth * 2, QLatin1Char(' ')) + name);
        item->setToolTip(entries_[i]);
        l->addItem(item);
    }
    l->setCurrentRow(listIndex_);
    l->scrollToItem(l->item(listIndex_));
}

// Selects an entry without opening it; with signals blocked, only listIndex_ records the change.
void DirListBox::setListIndex(int i) {
    if (i < 0 || i >= listCount()) return;
    listIndex_ = i;
    if (auto* l = qobject_cast<QListWidget*>(widget_.data())) {
        QSignalBlocker block(l);
        l->setCurrentRow(i);
    }
}

void DirListBox::open(int i) {
    if (i < 0 || i >= listCount()) return;
    // setPath refuses a folder that cannot be read, and the list then stays as it is.
    setPath(entries_[i]);
}

}  // namespace platform
