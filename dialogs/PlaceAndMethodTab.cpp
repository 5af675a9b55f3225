// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceAndMethodTab.h"

#include "ErrorReport.h"
#include "OptionsControls.h"
#include "PlaceMethod.h"
#include "PrayTimeLib.h"
#include "Settings.h"
#include "ShownText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace optionControls;

namespace {

// The 32 x 32 magnifying glass of the search button.
QPixmap magnifier() {
    QPixmap picture(32, 32);
    // A new pixmap's contents are undefined, so it is cleared before the painter draws on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2f, 0x5d, 0x8a), 3));
    painter.setBrush(QColor(0xdd, 0xea, 0xf6));
    painter.drawEllipse(QRectF(4, 4, 17, 17));
    painter.setPen(QPen(QColor(0x5a, 0x3e, 0x1b), 5, Qt::SolidLine, Qt::RoundCap));
    // The round cap reaches 2.5 beyond each end: at the start it meets the rim of the lens, and at
    // the far end it stops at about 30.5, inside the 32 pixel picture.
    painter.drawLine(QPointF(20, 20), QPointF(28, 28));
    return picture;
}

} // namespace

// Makes the controls once and connects them; fillFrom() brings in the saved values. The
// name-clearing connections are in place from here on, so code that sets the coordinates later
// must set the place name after them.
PlaceAndMethodTab::PlaceAndMethodTab(QWidget* parent) : QWidget(parent) {
    setObjectName("placeAndMethodTab");
    // The fullest tab: spaces kept small so that the manual angles fit under the two rows of tabs.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 4);
    page->setSpacing(4);

    calculationsCaption = makeLabel(this, "calculationsCaption",
                                    "تنظیمات زیر مربوط به محاسبات زمانی اوقات شرعی است:", true);
    page->addWidget(calculationsCaption);

    auto* place = new QGridLayout;
    place->setVerticalSpacing(4);
    latitudeLbl = makeLabel(this, "latitudeLbl", "عرض جغرافیایی");
    latEdt = makeNumberEdit(this, "latEdt", 42, "-89.12345");
    longitudeLbl = makeLabel(this, "longitudeLbl", "طول جغرافیایی");
    lngEdt = makeNumberEdit(this, "lngEdt", 42, "-179.12345");
    findPlaceButton = new QToolButton(this);
    findPlaceButton->setObjectName("findPlaceButton");
    findPlaceButton->setFixedSize(48, 48);
    findPlaceButton->setIcon(magnifier());
    findPlaceButton->setIconSize(QSize(32, 32));
    findPlaceButton->setToolTip("جستجوی مختصات با نام مکان");
    // Coordinates changed by any other hand are no longer the named place's; the showing and
    // the location search set the name after the numbers.
    for (QLineEdit* edit : {latEdt, lngEdt})
        connect(edit, &QLineEdit::textChanged, this, [this] { m_placeName.clear(); });
    place->addWidget(latitudeLbl, 0, 0);
    place->addWidget(latEdt, 0, 1);
    place->addWidget(longitudeLbl, 1, 0);
    place->addWidget(lngEdt, 1, 1);
    place->addWidget(findPlaceButton, 0, 2, 2, 1);
    // The empty fourth column takes the spare width, which keeps the boxes and the button next to
    // their labels.
    place->setColumnStretch(3, 1);
    page->addLayout(place);

    timeZoneLbl = makeLabel(this, "timeZoneLbl", "منطقهٔ زمانی");
    tzEdt = makeNumberEdit(this, "tzEdt", 36, "-12.75");
    tzEdt->setText(shown("0"));
    page->addLayout(rowOf(timeZoneLbl, tzEdt));

    timeZoneNoteCaption = colouredLabel(this, "timeZoneNoteCaption", "توجه:", Qt::red);
    // Left empty here because its text holds a digit; fillFrom() passes it through shown() at each
    // filling.
    timeZoneNoteLbl = colouredLabel(this, "timeZoneNoteLbl", "", kNoticeGrey, true);
    auto* notice = new QHBoxLayout;
    notice->addWidget(timeZoneNoteCaption, 0, Qt::AlignTop);
    notice->addWidget(timeZoneNoteLbl, 1);
    page->addLayout(notice);

    methodCaption = makeLabel(this, "methodCaption", "روش محاسبه:");
    praytimeMtd = new QComboBox(this);
    praytimeMtd->setObjectName("praytimeMtd");
    praytimeMtd->setFixedWidth(165);
    // The position in this list is the method's number: fillFrom() selects by it and saveInto()
    // stores it, so reordering the names would change what saved settings mean. The size is passed
    // along because a string_view need not end in a null character.
    for (const std::string_view method : kMethodNames)
        praytimeMtd->addItem(QString::fromUtf8(method.data(), qsizetype(method.size())));
    praytimeMtd->setCurrentIndex(0);
    // A choice of the user's, not the filling by fillFrom.
    connect(praytimeMtd, &QComboBox::activated, this, &PlaceAndMethodTab::showAnglesOfMethod);
    page->addLayout(rowOf(methodCaption, praytimeMtd));

    methodParametersGroup = new QGroupBox("پارامترها", this);
    methodParametersGroup->setObjectName("methodParametersGroup");
    auto* group = new QVBoxLayout(methodParametersGroup);
    group->setContentsMargins(6, 2, 6, 4);
    group->setSpacing(2);
    // A widget of its own, so that one hide() or show() covers all three angles while the asr rule
    // below stays visible.
    manualAnglesPanel = new QWidget(methodParametersGroup);
    manualAnglesPanel->setObjectName("manualAnglesPanel");
    auto* angles = new QHBoxLayout(manualAnglesPanel);
    angles->setContentsMargins(0, 0, 0, 0);
    sobhAngleLbl = makeLabel(manualAnglesPanel, "sobhAngleLbl", "فجر");
    sobhAngle = makeNumberEdit(manualAnglesPanel, "sobhAngle", 29, "17.75");
    maghribAngleLbl = makeLabel(manualAnglesPanel, "maghribAngleLbl", "مغرب");
    maghribAngle = makeNumberEdit(manualAnglesPanel, "maghribAngle", 29, "17.75");
    ishaAngleLbl = makeLabel(manualAnglesPanel, "ishaAngleLbl", "عشا");
    ishaAngle = makeNumberEdit(manualAnglesPanel, "ishaAngle", 29, "17.75");
    for (QWidget* w : {static_cast<QWidget*>(sobhAngleLbl), static_cast<QWidget*>(sobhAngle),
                       static_cast<QWidget*>(maghribAngleLbl), static_cast<QWidget*>(maghribAngle),
                       static_cast<QWidget*>(ishaAngleLbl), static_cast<QWidget*>(ishaAngle)})
        angles->addWidget(w);
    angles->addStretch();
    group->addWidget(manualAnglesPanel);
    asrMethodCaption = makeLabel(methodParametersGroup, "asrMethodCaption", "روش محاسبهٔ عصر:");
    // Both radio buttons have the same parent, which makes them exclusive: checking one unchecks
    // the other. fillFrom() relies on this and only ever checks one.
    asrMtdShafeie = makeRadio(methodParametersGroup, "asrMtdShafeie", "شافعی");
    asrMtdHanafi = makeRadio(methodParametersGroup, "asrMtdHanafi", "حنفی");
    asrMtdShafeie->setChecked(true);
    auto* asr = new QHBoxLayout;
    asr->addWidget(asrMethodCaption);
    asr->addWidget(asrMtdShafeie);
    asr->addWidget(asrMtdHanafi);
    asr->addStretch();
    group->addLayout(asr);
    page->addWidget(methodParametersGroup);
    page->addStretch();
}

void PlaceAndMethodTab::fillFrom(const Settings& s) {
    timeZoneNoteLbl->setText(shown("منطقهٔ زمانی 0 به معنای تنظیم خودکار است"));
    latEdt->setText(numberText(s.latitude));
    lngEdt->setText(numberText(s.longitude));
    m_placeName = s.placeName;
    tzEdt->setText(numberText(s.timeZone));
    // Must be set before showAnglesOfMethod() below, which copies these values into the boxes.
    m_anglesInForce = {s.customSobhAngle, s.customMaghribAngle, s.customIshaAngle};
    // A method the list does not offer (a file edited by hand) selects none.
    praytimeMtd->setCurrentIndex(s.prayMethod < kMethodNames.size() ? int(s.prayMethod) : -1);
    (s.asrMethod != 0 ? asrMtdHanafi : asrMtdShafeie)->setChecked(true);
    // setCurrentIndex() does not emit activated, so the connected slot has not run and the panel
    // is brought into line by hand.
    showAnglesOfMethod();
}

// Choosing the manual method refills the boxes from m_anglesInForce, so angles typed but not saved
// are dropped when the user goes to another method and back: with 17.7 in force, a typed 18
// becomes 17.7 again. Under other methods the hidden boxes keep their old text, which does no harm
// because saveInto() does not read them then.
void PlaceAndMethodTab::showAnglesOfMethod() {
    if (praytimeMtd->currentIndex() != kManualMethod) {
        manualAnglesPanel->hide();
        return;
    }
    sobhAngle->setText(numberText(m_anglesInForce[0]));
    maghribAngle->setText(numberText(m_anglesInForce[1]));
    ishaAngle->setText(numberText(m_anglesInForce[2]));
    manualAnglesPanel->show();
}

void PlaceAndMethodTab::setPlace(const QString& longitude, const QString& latitude,
                                 const QString& name) {
    lngEdt->setText(longitude);
    latEdt->setText(latitude);
    // Comes after both setText() calls, since a changed coordinate empties the name at once
    // through textChanged.
    m_placeName = name.toStdString();
    try {
        // The coordinates are read back from the boxes, so they go through the same numberOf() as
        // at saving. If reading or the lookup throws, the error is reported here and goes no
        // further; the new coordinates and name stay, and only the proposal of a method is
        // skipped.
        const std::uint16_t method =
            places::methodForPlace(numberOf(latEdt, latitudeLbl), numberOf(lngEdt, longitudeLbl));
        praytimeMtd->setCurrentIndex(int(method));
        showAnglesOfMethod();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

// Works in two halves: first every box is read into a local, then the locals are copied into `s`.
// A latitude of 95 throws in the first half, before any field has changed. A new setting whose
// reading can throw belongs in the first half as well.
void PlaceAndMethodTab::saveInto(Settings& s) const {
    const double latitude = numberOf(latEdt, latitudeLbl, -90, 90);
    const double longitude = numberOf(lngEdt, longitudeLbl, -180, 180);
    // The zones of the world's clocks run from UTC-12 to UTC+14.
    const double timeZone = numberOf(tzEdt, timeZoneLbl, -12, 14);
    const int method = praytimeMtd->currentIndex();
    const bool manual = method == kManualMethod;
    // Starts from the angles already in `s`, so saving under another method writes the same values
    // back and the user's manual angles survive.
    std::array<double, 3> angles{s.customSobhAngle, s.customMaghribAngle, s.customIshaAngle};
    if (manual)
        angles = {numberOf(sobhAngle, sobhAngleLbl, 0, 90),
                  numberOf(maghribAngle, maghribAngleLbl, 0, 90),
                  numberOf(ishaAngle, ishaAngleLbl, 0, 90)};

    s.latitude = latitude;
    s.longitude = longitude;
    s.timeZone = timeZone;
    // Empty if the coordinates were edited after the place was set, so an old name is not saved
    // with new numbers.
    s.placeName = m_placeName;
    // With nothing selected the index is -1 and the stored number is kept, so a method the list
    // does not offer survives a save instead of being cast to 65535.
    if (method >= 0) s.prayMethod = static_cast<std::uint16_t>(method);
    // Saved now, whichever the user saw in the list: from here on the place no longer moves it.
    s.prayMethodSaved = true;
    s.customSobhAngle = angles[0];
    s.customMaghribAngle = angles[1];
    s.customIshaAngle = angles[2];
    // Written as 0 or 1 only. fillFrom() takes any nonzero value as Hanafi, so a stored 2 comes
    // back as 1.
    s.asrMethod = asrMtdShafeie->isChecked() ? 0 : 1;
}
