#include "app/window/tform1.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "app/error_display.h"
#include "app/text_codec.h"
#include "catalog/base/keys.h"
#include "catalog/rules/ze_details.h"
#include "app/comparison/comparison_window.h"
#include "app/search/search_window.h"

namespace {

// "MS Sans Serif" where it exists, else the nearest sans-serif face, always
// at the layout's pixel sizes.
QFont layoutFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

const QFont& bold10() {
  static const QFont font = layoutFont(13, true);
  return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  const QFont& font = bold10()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->adjustSize();
  label->move(left, top);
  return label;
}

template <typename Control>
Control* place(Control* control, QWidget* widget, const char* name, const QString& accessibleName,
               QRect geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessibleName);
  widget->setGeometry(geometry);
  return control;
}

app::DetailBox* makeDetailBox(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry,
                              bool scrollBar, bool framed) {
  auto* box = new app::DetailBox(parent);
  app::LineView* edit = box->widget();
  edit->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!framed) {
    // No border; a background of its own marks the box's area, so that the
    // scroll bar stands inside it rather than beside nothing.
    edit->setFrameShape(QFrame::NoFrame);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::AlternateBase));
    edit->setPalette(palette);
  }
  if (!scrollBar) box->readableWhenCut();
  // A box that scrolls shows whole rows only; a footnote box, without a
  // border, fits three at its first height.
  if (scrollBar) edit->showWholeRows(framed ? 4 : 1);
  return place(box, edit, name, accessibleName, geometry);
}

}  // namespace

TForm1::TForm1(QWidget* parent, catalog::CatalogFolder folder) : QWidget(parent) {
  Data.setFolder(std::move(folder));
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tarvelo"));
  setFont(layoutFont(11, false));
  move(68, 106);
  // The layout's outer size of 800 x 519 less an ordinary window frame, the
  // smallest the form gets; Qt's high-DPI scaling scales it as a whole.
  // Made larger, the text boxes take the room (layOutGrown).
  setMinimumSize(kFirstSize);
  resize(kFirstSize);
  createControls();
  rememberFirstPlaces();
  wireHandlers();
  setTabOrder();
  yearBox_->widget()->setFocus();
  // A reload keeps the window painting while the files are read.
  Data.onProgress([this] { repaintNow(); });
  runUserEvent([this] { Init(this); });
}

TForm1::~TForm1() {
  // The controls outlive this body; nothing they report while they are torn
  // down may reach the handlers.
  for (app::DropDownBox* box : {yearBox_, groupBox_, zeBox_}) box->onUserChange({});
  kindSelector_->onClick({});
  kindSelector_->onUserSelect({});
  opsField_->model().onChange({});
  opsField_->model().onContinuation({}, {});
  opsField_->onUserAction([](const std::function<void()>&) {});
  rebuildButton_->disconnect(this);
}

void TForm1::createControls() {
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("Bevel1"));
  frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame_->setGeometry(8, 8, 777, 481);

  const QFont bold18 = layoutFont(24, true);
  const QFont bold24 = layoutFont(32, true);

  yearCaption_ = makeLabel(this, "Label1", QStringLiteral("Jahr"), 16, 16);
  yearBox_ = new app::DropDownBox(this);
  place(yearBox_, yearBox_->widget(), "ComboBox1", QStringLiteral("Jahr"), {16, 34, 60, 24});
  yearBox_->widget()->setFont(bold10());
  yearBox_->setText("2008");
  yearCaption_->setBuddy(yearBox_->widget());

  opsCaption_ = makeLabel(this, "Label9", QStringLiteral("OPS-Ziffer"), 88, 16);
  opsField_ = new app::OpsField(this);
  place(opsField_, opsField_, "MaskEdit1", QStringLiteral("OPS-Ziffer"), {88, 34, 73, 24});
  opsField_->setFont(bold10());
  opsCaption_->setBuddy(opsField_);
  opsField_->setToolTip(QStringLiteral("OPS-Kode eintippen, mit oder ohne Trennzeichen (8-918.01 oder 891801).\n"
                                       "Mehrere Kodes, alle Jahre oder W\u00F6rter: Suche mit Strg+F."));

  kindSelector_ = new app::KindSelector(this, QStringLiteral("Zusatzentgelt"),
                                      QStringLiteral("bundeseinheitlich (Anlage 2/5)"),
                                      QStringLiteral("krankenhausindividuell (Anlage 4/6)"));
  place(kindSelector_, kindSelector_->widget(), "RadioGroup1", QStringLiteral("Zusatzentgelt"), {200, 16, 297, 57});
  kindSelector_->widget()->setFont(bold10());
  kindSelector_->button(0)->setGeometry(8, 19, 285, 17);
  kindSelector_->button(1)->setGeometry(8, 37, 285, 17);

  amountCaption_ = makeLabel(this, "Label4", QStringLiteral("Betrag"), 0, 16);
  amountCaption_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  amountCaption_->move(772 - amountCaption_->width(), 16);
  amount_ = new app::AmountLabel(this, kAmountRightEdge, 38);
  amount_->widget()->setObjectName(QStringLiteral("Label5"));
  amount_->widget()->setFont(bold24);
  amount_->widget()->setAccessibleDescription(QStringLiteral("Betrag"));
  // A hospital-specific ZE has no amount of the catalog's: the area says why.
  hospitalAmount_ = makeLabel(this, "BetragKrankenhausindividuell", QStringLiteral("krankenhausindividuell"), 0, 44);
  hospitalAmount_->move(772 - hospitalAmount_->width(), 44);
  hospitalAmount_->hide();

  groupCaption_ = makeLabel(this, "Label2", QStringLiteral("ZE-Gruppe"), 16, 80);
  rebuildButton_ = new QPushButton(QStringLiteral("OPS-Match"), this);
  rebuildButton_->setObjectName(QStringLiteral("Button1"));
  rebuildButton_->setFont(bold10());
  rebuildButton_->setGeometry(104, 72, 90, 25);
  rebuildButton_->setVisible(false);
  groupDescriptionCaption_ = makeLabel(this, "Label63", QStringLiteral("ZE-Gruppenbezeichnung"), 200, 80);
  groupBox_ = new app::DropDownBox(this);
  place(groupBox_, groupBox_->widget(), "ComboBox2", QStringLiteral("ZE-Gruppe"), {16, 98, 180, 37});
  groupBox_->widget()->setFont(bold18);
  groupCaption_->setBuddy(groupBox_->widget());
  groupDescription_ = makeDetailBox(this, "RichEdit2", QStringLiteral("ZE-Gruppenbezeichnung"), {200, 98, 569, 37}, false, true);
  groupDescriptionCaption_->setBuddy(groupDescription_->widget());

  groupCodesCaption_ = makeLabel(this, "Label7", QStringLiteral("ausl\u00F6sende OPS-Ziffer(n):"), 16, 136);
  groupCodes_ = makeDetailBox(this, "RichEdit3", QStringLiteral("ausl\u00F6sende OPS-Ziffer(n) der ZE-Gruppe"),
                            {16, 152, 753, 58}, true, true);
  groupCodesCaption_->setBuddy(groupCodes_->widget());
  groupFootnotesCaption_ = makeLabel(this, "Label64", QStringLiteral("Fu\u00DFnote ZE-Katalog:"), 16, 216);
  groupFootnotes_ = makeDetailBox(this, "RichEdit5", QStringLiteral("Fu\u00DFnote ZE-Katalog der ZE-Gruppe"),
                            {16, 232, 753, 41}, true, false);
  groupFootnotesCaption_->setBuddy(groupFootnotes_->widget());

  zeCaption_ = makeLabel(this, "Label6", QStringLiteral("ZE"), 16, 288);
  zeDescriptionCaption_ = makeLabel(this, "Label3", QStringLiteral("ZE-Bezeichnung"), 200, 288);
  zeBox_ = new app::DropDownBox(this);
  place(zeBox_, zeBox_->widget(), "ComboBox3", QStringLiteral("ZE"), {16, 306, 180, 37});
  zeBox_->widget()->setFont(bold18);
  zeCaption_->setBuddy(zeBox_->widget());
  zeDescription_ = makeDetailBox(this, "RichEdit1", QStringLiteral("ZE-Bezeichnung"), {200, 306, 569, 37}, false, true);
  zeDescriptionCaption_->setBuddy(zeDescription_->widget());
  zeCodesCaption_ = makeLabel(this, "Label65", QStringLiteral("ausl\u00F6sende OPS-Ziffer(n):"), 16, 344);
  zeCodes_ = makeDetailBox(this, "RichEdit4", QStringLiteral("ausl\u00F6sende OPS-Ziffer(n) des ZE"),
                            {16, 360, 753, 58}, true, true);
  zeCodesCaption_->setBuddy(zeCodes_->widget());
  zeFootnotesCaption_ = makeLabel(this, "Label8", QStringLiteral("Fu\u00DFnote ZE-Katalog:"), 16, 424);
  zeFootnotes_ = makeDetailBox(this, "RichEdit6", QStringLiteral("Fu\u00DFnote ZE-Katalog des ZE"),
                            {16, 440, 753, 41}, true, false);
  zeFootnotesCaption_->setBuddy(zeFootnotes_->widget());
  // Strg+C on an OPS box line without a selection copies the line's code.
  for (app::DetailBox* box : {groupCodes_, zeCodes_})
    box->widget()->setCopyWithoutSelection(
        [box](int line) { return app::toQString(catalog::codeOfDecoratedLine(box->line(line))); });
  syncControls();
}

QSize TForm1::sizeHint() const { return kFirstSize; }

// Every control's place at the first size, and how it follows a larger form:
// the text boxes widen with it, the amount's area keeps to the right edge,
// and the OPS and footnote boxes share the added height, pushing down what
// stands below them.
void TForm1::rememberFirstPlaces() {
  const auto add = [this](QWidget* widget, bool widen, bool keepRight, int boxesAbove, int growingBox) {
    places_.push_back({widget, widget->geometry(), widen, keepRight, boxesAbove, growingBox});
  };
  add(frame_, true, false, 0, kGrowingBoxes);
  for (QWidget* right : {static_cast<QWidget*>(amountCaption_), static_cast<QWidget*>(hospitalAmount_)})
    add(right, false, true, 0, -1);
  add(groupDescription_->widget(), true, false, 0, -1);
  add(groupCodes_->widget(), true, false, 0, 0);
  add(groupFootnotesCaption_, false, false, 1, -1);
  add(groupFootnotes_->widget(), true, false, 1, 1);
  for (QWidget* below : {static_cast<QWidget*>(zeCaption_), static_cast<QWidget*>(zeDescriptionCaption_),
                         static_cast<QWidget*>(zeBox_->widget()), static_cast<QWidget*>(zeCodesCaption_)})
    add(below, false, false, 2, -1);
  add(zeDescription_->widget(), true, false, 2, -1);
  add(zeCodes_->widget(), true, false, 2, 2);
  add(zeFootnotesCaption_, false, false, 3, -1);
  add(zeFootnotes_->widget(), true, false, 3, 3);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutGrown();
}

void TForm1::layOutGrown() {
  const int wider = std::max(0, width() - kFirstSize.width());
  const int higher = std::max(0, height() - kFirstSize.height());
  // The growing boxes' share of the added height, the remainder spread
  // from the top.
  const auto above = [higher](int boxes) { return higher * boxes / kGrowingBoxes; };
  for (const Place& place : places_) {
    QRect geometry = place.first;
    if (place.widen) geometry.setWidth(geometry.width() + wider);
    if (place.keepRight) geometry.moveLeft(geometry.left() + wider);
    geometry.moveTop(geometry.top() + above(place.boxesAbove));
    if (place.growingBox == kGrowingBoxes) {
      geometry.setHeight(geometry.height() + higher);
    } else if (place.growingBox >= 0) {
      geometry.setHeight(geometry.height() + above(place.growingBox + 1) - above(place.growingBox));
    }
    if (place.widget->geometry() != geometry) place.widget->setGeometry(geometry);
  }
  amount_->setRightEdge(kAmountRightEdge + wider);
}

// The shown ZE as a spreadsheet line: code, description, amount.
std::string TForm1::shownZeLine() const {
  if (zeBox_->text().empty()) return {};
  std::string description;
  for (int i = 0; i < zeDescription_->lineCount(); ++i) description.append(i ? " " : "").append(zeDescription_->line(i));
  return catalog::joinCells({zeBox_->text(), description, amount_->caption()});
}

void TForm1::wireHandlers() {
  yearBox_->onUserChange([this] { runUserEvent([this] { ZE_Gruppe_holen(yearBox_->widget()); }); });
  groupBox_->onUserChange([this] { runUserEvent([this] { ZEs_holen(groupBox_->widget()); }); });
  zeBox_->onUserChange([this] { runUserEvent([this] { Werte_holen(zeBox_->widget()); }); });
  kindSelector_->onClick([this] {
    if (!drawing_) ZE_Gruppe_holen(kindSelector_->widget());
  });
  kindSelector_->onUserSelect([this](int index) { runUserEvent([this, index] { kindSelector_->setItemIndex(index); }); });
  opsField_->model().onChange([this] {
    if (!drawing_) ZE_suchen(opsField_);
  });
  opsField_->model().onContinuation([this](const std::string& code) { return probeLongerCode(code); },
                                    [this](const std::string& code) { showLongerCode(code); },
                                    [this](const std::string& code, int line) { rememberHit(code, line); });
  opsField_->onUserAction([this](const std::function<void()>& action) { runUserEvent(action); });
  opsField_->onCodeConfirmed([this] { runUserEvent([this] { confirmFieldCode(); }); });
  opsField_->onStateShown([this] {
    if (eventShown_) eventShown_();
  });
  connect(rebuildButton_, &QPushButton::clicked, this, [this] { runUserEvent([this] { Button1Click(rebuildButton_); }); });
  // The button stays hidden; maintainers reach the rebuild by keyboard.
  auto* rebuild = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this);
  connect(rebuild, &QShortcut::activated, this, [this] { runUserEvent([this] { Button1Click(rebuildButton_); }); });
  auto* toCatalogYear = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), this);
  connect(toCatalogYear, &QShortcut::activated, this, [this] { runUserEvent([this] { goToCatalogYear(); }); });
  auto* search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  connect(search, &QShortcut::activated, this, [this] { showSearchWindow(); });
  auto* comparison = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
  connect(comparison, &QShortcut::activated, this, [this] { showComparisonWindow(); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] {
    const QString folder = chooseFolder();
    runUserEvent([this, folder] { openFolder(folder); });
  });
}

void TForm1::setTabOrder() {
  const QList<QWidget*> order = {yearBox_->widget(),  opsField_,           kindSelector_->button(0),
                                 kindSelector_->button(1), groupBox_->widget(), zeBox_->widget(),
                                 groupDescription_->widget(),  zeDescription_->widget(), groupCodes_->widget(),
                                 zeCodes_->widget(),  groupFootnotes_->widget(), zeFootnotes_->widget()};
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  rebuildButton_->setFocusPolicy(Qt::NoFocus);
}

void TForm1::runUserEvent(const std::function<void()>& event) {
  const int generation = catalogGeneration_;
  reloadedBeforeRebuild_ = false;
  importedYear_.reset();
  // Showing the controls belongs to the event: its errors are shown too.
  auto error = app::runCatchingErrors(event);
  const auto paintError = app::runCatchingErrors([this] { syncControls(); });
  if (!error) error = paintError;
  if (error) app::showErrorMessage(*error);
  // A reload or a rebuild's walk changed the tables the search rows refer to.
  if (searchWindow_) searchWindow_->followCatalogChange();
  if (comparisonWindow_) comparisonWindow_->followCatalogChange();
  if (generation != catalogGeneration_ && catalogLoaded_) catalogLoaded_();
  // Marking and saying what the form cannot come after the controls show
  // the event's result; they change nothing the handlers read.
  app::runCatchingErrors([this] { markHitCode(); });
  if (eventShown_) eventShown_();
}

void TForm1::syncControls() {
  yearBox_->sync();
  groupBox_->sync();
  zeBox_->sync();
  kindSelector_->sync();
  opsField_->sync();
  amount_->sync();
  hospitalAmount_->setVisible(showsHospitalZe());
  for (app::DetailBox* box : {zeDescription_, groupDescription_, groupCodes_, zeCodes_, groupFootnotes_, zeFootnotes_}) box->sync();
}

void TForm1::repaintNow() {
  if (repaintPoint_) repaintPoint_();
  constexpr qint64 kFrameMilliseconds = 25;
  // A hidden window (the command line's) shows its controls once its event
  // ends; asking the clock for every ZE of a walk cost more than the walk.
  if (!isVisible()) return;
  if (lastRepaint_.isValid() && lastRepaint_.elapsed() < kFrameMilliseconds) return;
  syncControls();
  repaint();
  lastRepaint_.start();
}
