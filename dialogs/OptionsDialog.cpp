// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsDialog.h"

#include "AutoStart.h"
#include "ErrorReport.h"
#include "EventsDB.h"
#include "Faces.h"
#include "FileList.h"
#include "ICalendar.h"
#include "IniFile.h"
#include "JalaliLib.h"
#include "LocationSearchDialog.h"
#include "PackageInfoDialog.h"
#include "PlaceMethod.h"
#include "ProgramHub.h"
#include "RegionalSettings.h"
#include "Reported.h"
#include "Settings.h"
#include "ShownText.h"
#include "TabRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>

OptionsDialog* theOptions = nullptr;

namespace {

// In the order of HighLatitudeRule.
constexpr std::array<const char*, 3> kHighLatitudeRules = {"نیمهٔ شب", "یک‌هفتم شب",
                                                           "سهم زاویه از شب"};

// The seven times' titles in the engine's order, as the day details show them.
constexpr std::array<const char*, 7> kTimeTitles = {"فجر",        "طلوع آفتاب", "ظهر", "عصر",
                                                    "غروب آفتاب", "مغرب",       "عشا"};

// Said once, when a save takes the geocoding key in the settings file away from other users.
constexpr const char* kMadePrivate = "فایل تنظیمات کلید سرویس جستجوی مکان را دارد و کاربران دیگر "
                                     "این رایانه می‌توانستند آن را "
                                     "بخوانند. از این پس فقط شما به این فایل دسترسی دارید.";

// A package whose file name holds the separator of the active packages can never be one.
constexpr const char* kRenameNote = "نام فایل «|» دارد و باید تغییر کند";

constexpr std::array<const char*, 5> kPrayers = {"نماز صبح", "نماز ظهر", "نماز عصر", "نماز مغرب",
                                                 "نماز عشا"};

// The grey of notices, and the red of their "note" word.
const QColor kNoticeGrey(0x80, 0x80, 0x80);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

QLabel* colouredLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                      bool wrap = false) {
    QLabel* label = makeLabel(parent, name, text, wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

// An edit of a number in degrees or hours: at least `width` wide, and wide enough for `longest`
// with its frame and margins, so that a whole signed value shows and can be checked. Left to
// right, whatever the window: a minus sign reads before the digits, not after them.
QLineEdit* makeNumberEdit(QWidget* parent, const char* name, int width, const char* longest) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    // QLineEdit keeps 2 pixels on each side of its text within the frame.
    const QSize text(edit->fontMetrics().horizontalAdvance(QString::fromLatin1(longest)) + 2 * 2,
                     edit->fontMetrics().height());
    // The style adds the frame.
    const int needed =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, edit).width();
    edit->setFixedWidth(std::max(width, needed));
    return edit;
}

// Qt's own file chooser (not the desktop's, which no test could drive): its file list in Persian
// (FileList.h), each column as wide as its texts, so that a size or a date is not cut in the
// middle.
void makePersianChooser(QFileDialog* chooser) {
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    auto* files = chooser->findChild<QTreeView*>("treeView");
    if (!files) return;
    files->setItemDelegate(new FileListDelegate(files));
    for (int column = 1; column < 4; ++column)
        files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

QWidget* makeTab(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

// A label beside its control, the label first (at the right, in right-to-left order).
QHBoxLayout* row(QWidget* first, QWidget* second) {
    auto* line = new QHBoxLayout;
    line->addWidget(first);
    line->addWidget(second);
    line->addStretch();
    return line;
}

// The 32 x 32 magnifying glass of the search button.
QPixmap magnifier() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2f, 0x5d, 0x8a), 3));
    painter.setBrush(QColor(0xdd, 0xea, 0xf6));
    painter.drawEllipse(QRectF(4, 4, 17, 17));
    painter.setPen(QPen(QColor(0x5a, 0x3e, 0x1b), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 20), QPointF(28, 28));
    return picture;
}

QString numberText(double value) {
    return shown(formatIniReal(value, platform::decimalSeparator()));
}

// The user's text is a left-to-right run inside the message's right-to-left line, so that a
// minus sign reads before its digits. Qt 6.4 lays out the isolates (U+2066..U+2069) as if they
// were not there; the left-to-right marks it does honour.
std::string leftToRight(const std::string& text) {
    return "\u200E" + text + "\u200E";
}
std::string bound(double value) {
    return signedNumberText(formatIniReal(value, platform::decimalSeparator())).toStdString();
}

// The number of an edit in the user's regional format, typed in either kind of digit; any other
// text stops the save with a message that names the box (by its label) and the text. Typed in
// Persian, the number may have the Persian decimal separator (U+066B), which reads as the point
// does.
double numberOf(const QLineEdit* edit, const QLabel* label) {
    const std::string text = edit->text().toStdString();
    QString typed = typedDigits(edit->text());
    if (platform::decimalSeparator() != "\u066B") typed.replace(QChar(0x066B), '.');
    const std::optional<double> value =
        parseIniReal(typed.toStdString(), platform::decimalSeparator());
    if (!value)
        throw std::runtime_error("در کادر «" + label->text().toStdString() + "»، «" +
                                 leftToRight(text) + "» عدد معتبری نیست.");
    return *value;
}

// As numberOf, and a number outside [low, high] (no place on the earth, no zone of its clocks)
// stops the save too.
double numberOf(const QLineEdit* edit, const QLabel* label, double low, double high) {
    const double value = numberOf(edit, label);
    if (!(value >= low && value <= high))
        throw std::runtime_error("در کادر «" + label->text().toStdString() + "»، «" +
                                 leftToRight(edit->text().toStdString()) + "» باید عددی از " +
                                 bound(low) + " تا " + bound(high) + " باشد.");
    return value;
}

} // namespace

OptionsDialog::OptionsDialog(ProgramHub& program, QWidget* parent)
    : KeptDialog(parent), m_program(program) {
    setObjectName("options");
    setWindowTitle("تنظیمات");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(305, 381);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Made before the pages: the headers come first in the Tab order.
    m_tabRows = new TabRows(PageControl1, this);
    m_tabRows->setObjectName("PageControl1Tabs");
    buildCalculations();
    buildNotifications();
    buildAzan();
    buildProgram();
    buildEvents();
    buildAdjustments();
    // The six captions do not fit on one row of 289 pixels.
    m_tabRows->place(QRect(8, 8, 289, 334));

    okBtn = new QPushButton("ذخیره", this);
    okBtn->setObjectName("okBtn");
    okBtn->setGeometry(222, 350, 75, 25);
    okBtn->setDefault(true);
    cancelBtn = new QPushButton("لغو", this);
    cancelBtn->setObjectName("cancelBtn");
    cancelBtn->setGeometry(141, 350, 75, 25);
    connect(okBtn, &QPushButton::clicked, this, reported(this, &OptionsDialog::okBtnClick));
    connect(cancelBtn, &QPushButton::clicked, this, &OptionsDialog::cancelBtnClick);

    FormCreate();
}

OptionsDialog::~OptionsDialog() {
    // Made by this dialog, they go with it: their references first.
    if (theLocationSearch == m_madeSearch) theLocationSearch = nullptr;
    if (thePackageInfo == m_madePackageInfo) thePackageInfo = nullptr;
}

LocationSearchDialog* OptionsDialog::locationSearch() {
    if (!theLocationSearch) {
        m_madeSearch = new LocationSearchDialog(m_program, this);
        theLocationSearch = m_madeSearch;
    }
    connect(theLocationSearch, &LocationSearchDialog::placeChosen, this, &OptionsDialog::setPlace,
            Qt::UniqueConnection);
    return theLocationSearch;
}

void OptionsDialog::setPlace(const QString& longitude, const QString& latitude,
                             const QString& name) {
    lngEdt->setText(longitude);
    latEdt->setText(latitude);
    m_placeName = name.toStdString();
    // The place's own method is proposed; the user may still pick another before saving. The
    // method list stays as it was when the place list cannot say.
    try {
        const std::uint16_t method =
            places::methodForPlace(numberOf(latEdt, latitudeLbl), numberOf(lngEdt, longitudeLbl));
        praytimeMtd->setCurrentIndex(int(method));
        praytimeMtdChange();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

PackageInfoDialog* OptionsDialog::packageInformation() {
    if (!thePackageInfo) {
        m_madePackageInfo = new PackageInfoDialog(this);
        thePackageInfo = m_madePackageInfo;
    }
    return thePackageInfo;
}

void OptionsDialog::FormCreate() {
    packageFiles.clear();
    packageFolders = events::packageFolders();
}

void OptionsDialog::buildCalculations() {
    TabSheet1 = makeTab(PageControl1, "TabSheet1", "محاسبات");
    // The fullest tab: spaces kept small so that the manual angles fit under the two rows of tabs.
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(6, 6, 6, 4);
    page->setSpacing(4);

    Label5 =
        makeLabel(TabSheet1, "Label5", "تنظیمات زیر مربوط به محاسبات زمانی اوقات شرعی است:", true);
    page->addWidget(Label5);

    auto* place = new QGridLayout;
    place->setVerticalSpacing(4);
    latitudeLbl = makeLabel(TabSheet1, "latitudeLbl", "عرض جغرافیایی");
    latEdt = makeNumberEdit(TabSheet1, "latEdt", 42, "-89.12345");
    longitudeLbl = makeLabel(TabSheet1, "longitudeLbl", "طول جغرافیایی");
    lngEdt = makeNumberEdit(TabSheet1, "lngEdt", 42, "-179.12345");
    BitBtn1 = new QToolButton(TabSheet1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setFixedSize(48, 48);
    BitBtn1->setIcon(magnifier());
    BitBtn1->setIconSize(QSize(32, 32));
    BitBtn1->setToolTip("جستجوی مختصات با نام مکان");
    connect(BitBtn1, &QToolButton::clicked, this, reported(this, &OptionsDialog::BitBtn1Click));
    // Coordinates changed by any other hand are no longer the named place's; the showing and
    // the location search set the name after the numbers.
    for (QLineEdit* edit : {latEdt, lngEdt})
        connect(edit, &QLineEdit::textChanged, this, [this] { m_placeName.clear(); });
    place->addWidget(latitudeLbl, 0, 0);
    place->addWidget(latEdt, 0, 1);
    place->addWidget(longitudeLbl, 1, 0);
    place->addWidget(lngEdt, 1, 1);
    place->addWidget(BitBtn1, 0, 2, 2, 1);
    place->setColumnStretch(3, 1);
    page->addLayout(place);

    timeZoneLbl = makeLabel(TabSheet1, "timeZoneLbl", "منطقهٔ زمانی");
    tzEdt = makeNumberEdit(TabSheet1, "tzEdt", 36, "-12.75");
    tzEdt->setText(shown("0"));
    page->addLayout(row(timeZoneLbl, tzEdt));

    Label11 = colouredLabel(TabSheet1, "Label11", "توجه:", Qt::red);
    timeZoneNoteLbl = colouredLabel(TabSheet1, "timeZoneNoteLbl", "", kNoticeGrey, true);
    auto* notice = new QHBoxLayout;
    notice->addWidget(Label11, 0, Qt::AlignTop);
    notice->addWidget(timeZoneNoteLbl, 1);
    page->addLayout(notice);

    Label15 = makeLabel(TabSheet1, "Label15", "روش محاسبه:");
    praytimeMtd = new QComboBox(TabSheet1);
    praytimeMtd->setObjectName("praytimeMtd");
    praytimeMtd->setFixedWidth(165);
    for (const std::string_view method : kMethodNames)
        praytimeMtd->addItem(QString::fromUtf8(method.data(), qsizetype(method.size())));
    praytimeMtd->setCurrentIndex(0);
    // A choice of the user's, not the filling by FormShow.
    connect(praytimeMtd, &QComboBox::activated, this, &OptionsDialog::praytimeMtdChange);
    page->addLayout(row(Label15, praytimeMtd));

    GroupBox1 = new QGroupBox("پارامترها", TabSheet1);
    GroupBox1->setObjectName("GroupBox1");
    auto* group = new QVBoxLayout(GroupBox1);
    group->setContentsMargins(6, 2, 6, 4);
    group->setSpacing(2);
    mtdParamPnl = new QWidget(GroupBox1);
    mtdParamPnl->setObjectName("mtdParamPnl");
    auto* angles = new QHBoxLayout(mtdParamPnl);
    angles->setContentsMargins(0, 0, 0, 0);
    sobhAngleLbl = makeLabel(mtdParamPnl, "sobhAngleLbl", "فجر");
    sobhAngle = makeNumberEdit(mtdParamPnl, "sobhAngle", 29, "17.75");
    maghribAngleLbl = makeLabel(mtdParamPnl, "maghribAngleLbl", "مغرب");
    maghribAngle = makeNumberEdit(mtdParamPnl, "maghribAngle", 29, "17.75");
    ishaAngleLbl = makeLabel(mtdParamPnl, "ishaAngleLbl", "عشا");
    ishaAngle = makeNumberEdit(mtdParamPnl, "ishaAngle", 29, "17.75");
    for (QWidget* w : {static_cast<QWidget*>(sobhAngleLbl), static_cast<QWidget*>(sobhAngle),
                       static_cast<QWidget*>(maghribAngleLbl), static_cast<QWidget*>(maghribAngle),
                       static_cast<QWidget*>(ishaAngleLbl), static_cast<QWidget*>(ishaAngle)})
        angles->addWidget(w);
    angles->addStretch();
    group->addWidget(mtdParamPnl);
    Label19 = makeLabel(GroupBox1, "Label19", "روش محاسبهٔ عصر:");
    asrMtdShafeie = makeRadio(GroupBox1, "asrMtdShafeie", "شافعی");
    asrMtdHanafi = makeRadio(GroupBox1, "asrMtdHanafi", "حنفی");
    asrMtdShafeie->setChecked(true);
    auto* asr = new QHBoxLayout;
    asr->addWidget(Label19);
    asr->addWidget(asrMtdShafeie);
    asr->addWidget(asrMtdHanafi);
    asr->addStretch();
    group->addLayout(asr);
    page->addWidget(GroupBox1);
    page->addStretch();
}

void OptionsDialog::buildNotifications() {
    TabSheet2 = makeTab(PageControl1, "TabSheet2", "اعلام اوقات شرعی");
    auto* page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(8, 8, 8, 8);
    Label6 = makeLabel(
        TabSheet2, "Label6",
        "وقت‌هایی را که مایلید اعلام شوند انتخاب کنید:",
        true);
    page->addWidget(Label6);
    constexpr std::array<const char*, 5> names = {"prNotifySobh", "prNotifyDhohr", "prNotifyAsr",
                                                  "prNotifyMaghrib", "prNotifyIsha"};
    std::array<QCheckBox**, 5> boxes = {&prNotifySobh, &prNotifyDhohr, &prNotifyAsr,
                                        &prNotifyMaghrib, &prNotifyIsha};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i] = makeCheck(TabSheet2, names[i], kPrayers[i]);
        page->addWidget(*boxes[i]);
    }
    page->addSpacing(8);
    Label4 = makeLabel(TabSheet2, "Label4", "پیامی که نمایش داده می‌شود:");
    page->addWidget(Label4);
    notificationMsgEdt = makeEdit(TabSheet2, "notificationMsgEdt", 223);
    notificationMsgEdt->setText("وقت <time> است.");
    page->addWidget(notificationMsgEdt);
    Label7 = colouredLabel(TabSheet2, "Label7", "توجه:", Qt::red);
    Label8 = colouredLabel(TabSheet2, "Label8",
                           "\u200E<time>\u200E با نام وقت جایگزین می‌شود",
                           kNoticeGrey);
    Label8->setTextFormat(Qt::PlainText);
    page->addLayout(row(Label7, Label8));
    page->addSpacing(8);
    reminderLbl = makeLabel(TabSheet2, "reminderLbl", "");
    reminderSpn = new QSpinBox(TabSheet2);
    reminderSpn->setObjectName("reminderSpn");
    reminderSpn->setRange(0, kMaxReminderMinutes);
    page->addLayout(row(reminderLbl, reminderSpn));
    noticesShownLbl = makeLabel(TabSheet2, "noticesShownLbl", "نمایش اعلان‌ها در:");
    noticesShownCmb = new QComboBox(TabSheet2);
    noticesShownCmb->setObjectName("noticesShownCmb");
    // Where no notification service answers, the program's window shows them all the same.
    noticesShownCmb->addItems({"اعلان‌های میز کار", "پنجره خود برنامه"});
    page->addLayout(row(noticesShownLbl, noticesShownCmb));
    page->addStretch();
}

void OptionsDialog::buildAzan() {
    TabSheet3 = makeTab(PageControl1, "TabSheet3", "پخش اذان");
    auto* page = new QVBoxLayout(TabSheet3);
    page->setContentsMargins(8, 8, 8, 8);
    Label9 =
        makeLabel(TabSheet3, "Label9",
                  "وقت‌هایی را که مایلید برایشان اذان پخش شود "
                  "انتخاب "
                  "کنید:",
                  true);
    page->addWidget(Label9);
    constexpr std::array<const char*, 5> names = {"plAzanSobh", "plAzanDhohr", "plAzanAsr",
                                                  "plAzanMaghrib", "plAzanIsha"};
    std::array<QCheckBox**, 5> boxes = {&plAzanSobh, &plAzanDhohr, &plAzanAsr, &plAzanMaghrib,
                                        &plAzanIsha};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i] = makeCheck(TabSheet3, names[i], kPrayers[i]);
        (*boxes[i])->setChecked(true);
        page->addWidget(*boxes[i]);
    }
    page->addSpacing(8);
    Label10 = makeLabel(TabSheet3, "Label10", "فایل صوتی که پخش می‌شود:");
    page->addWidget(Label10);
    AzanSound = makeEdit(TabSheet3, "AzanSound", 198);
    AzanSound->setReadOnly(true);
    Button3 = new QPushButton("...", TabSheet3);
    Button3->setObjectName("Button3");
    Button3->setFixedSize(23, 23);
    connect(Button3, &QPushButton::clicked, this, reported(this, &OptionsDialog::Button3Click));
    page->addLayout(row(AzanSound, Button3));
    page->addStretch();
}

void OptionsDialog::buildProgram() {
    TabSheet4 = makeTab(PageControl1, "TabSheet4", "تنظیمات برنامه");
    auto* page = new QVBoxLayout(TabSheet4);
    page->setContentsMargins(8, 8, 8, 8);
    Label13 = makeLabel(TabSheet4, "Label13", "نمایش در کنار ساعت:");
    page->addWidget(Label13);
    tryDispJ = makeRadio(TabSheet4, "tryDispJ", "روز شمسی");
    tryDispH = makeRadio(TabSheet4, "tryDispH", "روز قمری");
    tryDispG = makeRadio(TabSheet4, "tryDispG", "روز میلادی");
    tryDispJ->setChecked(true);
    for (QRadioButton* radio : {tryDispJ, tryDispH, tryDispG}) page->addWidget(radio);
    page->addSpacing(8);

    hijriCalendarLbl = makeLabel(TabSheet4, "hijriCalendarLbl", "تقویم قمری:");
    page->addWidget(hijriCalendarLbl);
    hijriCalendarCmb = new QComboBox(TabSheet4);
    hijriCalendarCmb->setObjectName("hijriCalendarCmb");
    // In the order of HijriMode.
    hijriCalendarCmb->addItems({"تقویم رسمی ایران (مرکز تقویم)", "قمری حسابی (قراردادی)"});
    page->addWidget(hijriCalendarCmb);
    hijriCorrectionLbl = makeLabel(TabSheet4, "hijriCorrectionLbl",
                                   "جابه‌جایی تاریخ قمری (روز):");
    hijriCorrectionSpn = new QSpinBox(TabSheet4);
    hijriCorrectionSpn->setObjectName("hijriCorrectionSpn");
    hijriCorrectionSpn->setRange(-kMaxHijriCorrection, kMaxHijriCorrection);
    auto* correction = new QHBoxLayout;
    correction->addWidget(hijriCorrectionLbl);
    correction->addWidget(hijriCorrectionSpn);
    correction->addStretch();
    page->addLayout(correction);
    page->addSpacing(8);
    latinDigitsChk = makeCheck(TabSheet4, "latinDigitsChk", "ارقام لاتین");
    page->addWidget(latinDigitsChk);
#ifdef _WIN32
    autoStartUp = makeCheck(TabSheet4, "autoStartUp", "اجرای خودکار در ابتدای ویندوز");
#else
    // There is no Windows here: the entry starts Daylune when the user logs in to the desktop.
    autoStartUp = makeCheck(TabSheet4, "autoStartUp", "اجرای خودکار هنگام ورود به میز کار");
#endif
    page->addWidget(autoStartUp);
    // Said rather than ticked in vain: a bare window manager starts nothing at login.
    autoStartNote = new QLabel(
        "میز کار شما برنامه‌ها را هنگام ورود خودکار اجرا "
        "نمی‌کند.",
        TabSheet4);
    autoStartNote->setObjectName("autoStartNote");
    autoStartNote->setWordWrap(true);
    page->addWidget(autoStartNote);
    page->addStretch();
}

void OptionsDialog::buildEvents() {
    TabSheet5 = makeTab(PageControl1, "TabSheet5", "رویدادها");
    auto* page = new QVBoxLayout(TabSheet5);
    page->setContentsMargins(8, 8, 8, 8);
    Label14 = makeLabel(
        TabSheet5, "Label14",
        "از میان بسته‌های رویداد موجود، آن‌هایی را که "
        "مایلید "
        "در "
        "برنامه "
        "استفاده شوند انتخاب کنید:",
        true);
    page->addWidget(Label14);
    activeEvents = new QListWidget(TabSheet5);
    activeEvents->setObjectName("activeEvents");
    activeEvents->setFixedSize(223, 185);
    activeEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(activeEvents, &QListWidget::itemSelectionChanged, this,
            &OptionsDialog::activeEventsClick);
    page->addWidget(activeEvents);
    eventDBDetails = new QPushButton("درباره…", TabSheet5);
    eventDBDetails->setObjectName("eventDBDetails");
    eventDBDetails->setEnabled(false);
    connect(eventDBDetails, &QPushButton::clicked, this,
            reported(this, &OptionsDialog::eventDBDetailsClick));
    exportIcsBtn = new QPushButton("خروجی iCalendar…", TabSheet5);
    exportIcsBtn->setObjectName("exportIcsBtn");
    exportIcsBtn->setToolTip(
        "رویدادهای امسال از بسته‌های انتخاب‌شده و "
        "رویدادهای "
        "خودتان، "
        "برای "
        "برنامه‌های تقویم دیگر");
    connect(exportIcsBtn, &QPushButton::clicked, this,
            reported(this, &OptionsDialog::exportIcsBtnClick));
    auto* button = new QHBoxLayout;
    button->addWidget(eventDBDetails);
    button->addStretch();
    button->addWidget(exportIcsBtn);
    page->addLayout(button);
    page->addStretch();
}

std::string OptionsDialog::tickedPackages() const {
    std::string active;
    for (int i = 0; i < activeEvents->count() && i < packageFiles.size(); ++i) {
        const QListWidgetItem* item = activeEvents->item(i);
        if (item->flags() & Qt::ItemIsUserCheckable && item->checkState() == Qt::Checked)
            active += packageFiles[i].toStdString() + "|";
    }
    return active;
}

void OptionsDialog::exportIcsBtnClick() {
    const int year = todayJalali().year;
    QFileDialog* chooser = saveIcs();
    chooser->setDirectory(QDir::home());
    chooser->selectFile(QString("iran-%1.ics").arg(year));
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty()) return;
    const QString file = chooser->selectedFiles().constFirst();
    // The packages ticked now, whether or not saved yet: what the user sees is what is written.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::string text =
        events::yearCalendar(year, tickedPackages(), packageFolders,
                             {now.date().year(), now.date().month(), now.date().day(),
                              now.time().hour(), now.time().minute(), now.time().second()});
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !out.commit())
        throw std::runtime_error((file + ": " + out.errorString()).toStdString());
    auto* done = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                 QString("رویدادهای سال %1 در این پرونده نوشته شد:\n\u200E%2\u200E")
                                     .arg(shownNumber(year), file),
                                 QMessageBox::Ok, this);
    done->setObjectName("icsWritten");
    done->setAttribute(Qt::WA_DeleteOnClose);
    done->open();
}

void OptionsDialog::buildAdjustments() {
    TabSheet6 = makeTab(PageControl1, "TabSheet6", "تنظیم اوقات");
    auto* page = new QVBoxLayout(TabSheet6);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(4);
    highLatitudeLbl =
        makeLabel(TabSheet6, "highLatitudeLbl",
                  "فجر و عشا در شب‌های کوتاه عرض‌های بالا:", true);
    page->addWidget(highLatitudeLbl);
    highLatitudeCmb = new QComboBox(TabSheet6);
    highLatitudeCmb->setObjectName("highLatitudeCmb");
    for (const char* rule : kHighLatitudeRules) highLatitudeCmb->addItem(rule);
    page->addWidget(highLatitudeCmb);
    page->addSpacing(6);
    offsetsLbl = makeLabel(
        TabSheet6, "offsetsLbl",
        "جابه‌جایی هر وقت به دقیقه، برای هماهنگی با جدول "
        "شهر "
        "یا "
        "مسجد:",
        true);
    page->addWidget(offsetsLbl);
    // Two columns of label and box, the seven times in reading order.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) {
        QLabel* title = makeLabel(TabSheet6, "", kTimeTitles[i]);
        QSpinBox* box = new QSpinBox(TabSheet6);
        box->setObjectName(QString("offsetSpn%1").arg(i));
        box->setRange(-kMaxOffsetMinutes, kMaxOffsetMinutes);
        title->setBuddy(box);
        offsetSpns[i] = box;
        // Column 2 keeps the pairs apart.
        const int r = static_cast<int>(i / 2), c = static_cast<int>(i % 2) * 3;
        grid->addWidget(title, r, c);
        grid->addWidget(box, r, c + 1);
    }
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);
    page->addLayout(grid);
    page->addStretch();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        runReported(this, &OptionsDialog::FormShow);
        // Each showing begins where the typing goes: the first control of the page shown.
        m_tabRows->focusPage();
    }
}

void OptionsDialog::FormShow() {
    const Settings& s = m_program.settingsInForce();
    // The number boxes show, and the texts say their numbers in, the digits in force.
    setLocale(numberLocale());
    timeZoneNoteLbl->setText(shown("منطقهٔ زمانی 0 به معنای تنظیم خودکار است"));
    reminderLbl->setText(shown("یادآوری پیش از وقت (دقیقه، 0 خاموش):"));
    latEdt->setText(numberText(s.latitude));
    lngEdt->setText(numberText(s.longitude));
    m_placeName = s.placeName;
    tzEdt->setText(numberText(s.timeZone));

    // A method the list does not offer (a file edited by hand) selects none.
    praytimeMtd->setCurrentIndex(s.prayMethod < kMethodNames.size() ? int(s.prayMethod) : -1);
    (s.asrMethod != 0 ? asrMtdHanafi : asrMtdShafeie)->setChecked(true);
    praytimeMtdChange();
    highLatitudeCmb->setCurrentIndex(
        s.highLatitudeRule < kHighLatitudeRules.size() ? int(s.highLatitudeRule) : 0);
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) offsetSpns[i]->setValue(s.timeOffsets[i]);
    reminderSpn->setValue(s.reminderMinutes);
    noticesShownCmb->setCurrentIndex(s.desktopNotifications ? 0 : 1);

    const std::array<QCheckBox*, 5> azan = {plAzanSobh, plAzanDhohr, plAzanAsr, plAzanMaghrib,
                                            plAzanIsha};
    const std::array<QCheckBox*, 5> notify = {prNotifySobh, prNotifyDhohr, prNotifyAsr,
                                              prNotifyMaghrib, prNotifyIsha};
    for (std::size_t i = 0; i < 5; ++i) {
        azan[i]->setChecked(s.playAzan[i]);
        notify[i]->setChecked(s.notifyPrayer[i]);
    }
    AzanSound->setText(m_program.callToPrayerFile());
    notificationMsgEdt->setText(QString::fromStdString(s.notifyMessage));

    // Any character but 'J' and 'G' shows the Hijri day in the tray, so it checks tryDispH.
    (s.trayCalendar == 'J'   ? tryDispJ
     : s.trayCalendar == 'G' ? tryDispG
                             : tryDispH)
        ->setChecked(true);
    hijriCalendarCmb->setCurrentIndex(s.hijriMode == HijriMode::arithmetic ? 1 : 0);
    hijriCorrectionSpn->setValue(s.hijriCorrection);
    latinDigitsChk->setChecked(s.digits == Digits::latin);
    autoStartUp->setChecked(platform::hasAutoStart());
    autoStartNote->setVisible(!platform::desktopStartsProgramsAtLogin());

    fillPackageList();
}

void OptionsDialog::fillPackageList() {
    packageFiles.clear();
    activeEvents->clear();
    eventDBDetails->setEnabled(false);
    m_packagesListed = false;
    const std::vector<events::PackageRow> rows =
        events::fillPackageList(m_program.settingsInForce().activePackages, packageFolders);
    for (const events::PackageRow& package : rows) {
        const QString file = QString::fromStdString(package.fileName);
        packageFiles << file;
        auto* item = new QListWidgetItem(QString::fromStdString(package.displayName));
        if (package.fileName == events::kOwnPackage && package.error.empty()) {
            // The user's own events are always read: ticked, and not to be unticked.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        } else if (events::canBeActive(package.fileName) && package.error.empty()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(package.active ? Qt::Checked : Qt::Unchecked);
        } else {
            // Greyed and without a box: it cannot be chosen. The file, and under it why.
            item->setText(file + '\n' +
                          (!events::canBeActive(package.fileName)
                               ? QString(kRenameNote)
                               : QString::fromStdString(package.error)));
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(item->text());
        }
        activeEvents->addItem(item);
    }
    activeEvents->setCurrentRow(-1);
    activeEvents->clearSelection();
    eventDBDetails->setEnabled(false);
    m_packagesListed = true;
}

void OptionsDialog::praytimeMtdChange() {
    // The manual method alone has angles to edit; those shown are the ones in force.
    if (praytimeMtd->currentIndex() != kManualMethod) {
        mtdParamPnl->hide();
        return;
    }
    const Settings& s = m_program.settingsInForce();
    sobhAngle->setText(numberText(s.customSobhAngle));
    maghribAngle->setText(numberText(s.customMaghribAngle));
    ishaAngle->setText(numberText(s.customIshaAngle));
    mtdParamPnl->show();
}

void OptionsDialog::okBtnClick() {
    // Every number is converted before anything is written: one that does not convert stops
    // the save with the file, the start entry and the settings in force as they were.
    Settings s = m_program.settingsInForce();
    s.latitude = numberOf(latEdt, latitudeLbl, -90, 90);
    s.longitude = numberOf(lngEdt, longitudeLbl, -180, 180);
    // The zones of the world's clocks run from UTC-12 to UTC+14.
    s.timeZone = numberOf(tzEdt, timeZoneLbl, -12, 14);
    s.placeName = m_placeName;
    const int method = praytimeMtd->currentIndex();
    if (method >= 0) s.prayMethod = static_cast<std::uint16_t>(method);
    // Saved now, whichever the user saw in the list: from here on the place no longer moves it.
    s.prayMethodSaved = true;
    const bool manual = method == kManualMethod;
    if (manual) {
        s.customSobhAngle = numberOf(sobhAngle, sobhAngleLbl, 0, 90);
        s.customMaghribAngle = numberOf(maghribAngle, maghribAngleLbl, 0, 90);
        s.customIshaAngle = numberOf(ishaAngle, ishaAngleLbl, 0, 90);
    }
    s.asrMethod = asrMtdShafeie->isChecked() ? 0 : 1;
    s.highLatitudeRule = static_cast<std::uint16_t>(std::max(0, highLatitudeCmb->currentIndex()));
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) s.timeOffsets[i] = offsetSpns[i]->value();
    s.reminderMinutes = reminderSpn->value();
    s.desktopNotifications = noticesShownCmb->currentIndex() == 0;

    const std::array<QCheckBox*, 5> azan = {plAzanSobh, plAzanDhohr, plAzanAsr, plAzanMaghrib,
                                            plAzanIsha};
    const std::array<QCheckBox*, 5> notify = {prNotifySobh, prNotifyDhohr, prNotifyAsr,
                                              prNotifyMaghrib, prNotifyIsha};
    for (std::size_t i = 0; i < 5; ++i) {
        s.playAzan[i] = azan[i]->isChecked();
        s.notifyPrayer[i] = notify[i]->isChecked();
    }
    s.azanFile = AzanSound->text().toStdString();
    s.notifyMessage = notificationMsgEdt->text().toStdString();

    if (tryDispJ->isChecked())
        s.trayCalendar = 'J';
    else if (tryDispH->isChecked())
        s.trayCalendar = 'H';
    else if (tryDispG->isChecked())
        s.trayCalendar = 'G';
    s.hijriMode =
        hijriCalendarCmb->currentIndex() == 1 ? HijriMode::arithmetic : HijriMode::iranTable;
    s.hijriCorrection = hijriCorrectionSpn->value();
    s.digits = latinDigitsChk->isChecked() ? Digits::latin : Digits::persian;

    // A folder that could not be listed shows fewer packages than there are: the choice in force
    // stays rather than losing the packages the list could not show. So does the choice of a
    // package that cannot be read now and has no box to tick.
    if (m_packagesListed) {
        const std::string inForce = m_program.settingsInForce().activePackages;
        s.activePackages.clear();
        for (int i = 0; i < activeEvents->count() && i < packageFiles.size(); ++i) {
            const QListWidgetItem* item = activeEvents->item(i);
            const std::string file = packageFiles[i].toStdString();
            const bool chosen = item->flags() & Qt::ItemIsUserCheckable
                                    ? item->checkState() == Qt::Checked
                                    : events::isActivePackage(file, inForce);
            if (chosen) s.activePackages += file + "|";
        }
    }

    const bool madePrivate = writeSettings(m_program.settingsPath(), s, manual);
    if (autoStartUp->isChecked())
        platform::setAutoStart();
    else
        platform::clearAutoStart();
    m_program.settingsChanged();
    accept();
    if (madePrivate) {
        // Once: from now on the file is the user's alone.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                    QString::fromUtf8(kMadePrivate), QMessageBox::Ok);
        box->setObjectName("settingsMadePrivate");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setLayoutDirection(Qt::RightToLeft);
        box->show();
    }
}

void OptionsDialog::modalToThis(QDialog* dialog) {
    // A dialog of the program's own (made apart from this one) becomes this one's, so that its
    // modality blocks this window alone and not the tray icon, the month view or the details.
    if (dialog->parentWidget() != this) dialog->setParent(this, dialog->windowFlags());
    dialog->setWindowModality(Qt::WindowModal);
}

QFileDialog* OptionsDialog::openMp3() {
    if (m_openMp3) return m_openMp3;
    m_openMp3 = new QFileDialog(this);
    m_openMp3->setObjectName("OpenMp3");
    m_openMp3->setFileMode(QFileDialog::ExistingFile);
    m_openMp3->setAcceptMode(QFileDialog::AcceptOpen);
    m_openMp3->setOption(QFileDialog::HideNameFilterDetails);
    m_openMp3->setNameFilters({"همهٔ فایل‌های صوتی (*.mp3 *.wav *.wma)",
                               "WAV (*.wav)", "WMA (*.wma)", "MP3 (*.mp3)"});
    m_openMp3->setSizeGripEnabled(true);
    makePersianChooser(m_openMp3);
    // The choosers block this dialog alone, not the tray or the other windows.
    m_openMp3->setWindowModality(Qt::WindowModal);
    return m_openMp3;
}

QFileDialog* OptionsDialog::saveIcs() {
    if (m_saveIcs) return m_saveIcs;
    m_saveIcs = new QFileDialog(this);
    m_saveIcs->setObjectName("SaveIcs");
    m_saveIcs->setFileMode(QFileDialog::AnyFile);
    m_saveIcs->setAcceptMode(QFileDialog::AcceptSave);
    m_saveIcs->setNameFilters({"iCalendar (*.ics)"});
    m_saveIcs->setDefaultSuffix("ics");
    makePersianChooser(m_saveIcs);
    m_saveIcs->setWindowModality(Qt::WindowModal);
    return m_saveIcs;
}

void OptionsDialog::cancelBtnClick() {
    reject();
}

void OptionsDialog::Button3Click() {
    QFileDialog* chooser = openMp3();
    chooser->selectNameFilter(chooser->nameFilters().constFirst());
    // Where the file in use is, chosen: not the folder the program was started from.
    const QFileInfo current(AzanSound->text());
    if (!AzanSound->text().isEmpty() && current.absoluteDir().exists()) {
        chooser->setDirectory(current.absoluteDir());
        chooser->selectFile(current.fileName());
    }
    if (chooser->exec() != QDialog::Accepted) return;
    const QStringList files = chooser->selectedFiles();
    if (!files.isEmpty()) AzanSound->setText(QDir::toNativeSeparators(files.constFirst()));
}

void OptionsDialog::BitBtn1Click() {
    LocationSearchDialog* search = locationSearch();
    modalToThis(search);
    search->exec();
}

void OptionsDialog::activeEventsClick() {
    eventDBDetails->setEnabled(!activeEvents->selectedItems().isEmpty());
}

void OptionsDialog::eventDBDetailsClick() {
    const int row = activeEvents->currentRow();
    if (row < 0 || row >= packageFiles.size() || activeEvents->selectedItems().isEmpty()) return;
    const std::optional<events::PackageInfo> info =
        events::readPackageInfo(packageFiles[row].toStdString(), packageFolders);
    if (!info) return;
    PackageInfoDialog* packageInfo = packageInformation();
    packageInfo->fillFrom(*info);
    modalToThis(packageInfo);
    packageInfo->exec();
}
