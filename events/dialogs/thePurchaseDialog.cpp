/*
 * Builds the store's confirmation box and turns a click into its answer. The constructor does all
 * the measuring once: it creates the frame, picks the buttons by whether a refusal reason was
 * given, and stores where the picture and price go. Texts and buttons are child controls, while
 * DrawContent paints the picture and price from the stored positions. A click reaches OnSystem,
 * which sets m_result before it ends the dialog.
 */
#include "events/dialogs/thePurchaseDialog.h"

#include <cstdio>
#include <vector>

#include "core/theBankAccount.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/dialogs/theDialogParts.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "world/CItemCatalog.h"

namespace {
constexpr int kFrameStyle = 0;  // OrangeDlgTileGrid
constexpr eFont kButtonFont = eFont::Bold36;
constexpr eFont kDescriptionFont = eFont::Bold24;
constexpr int kDescriptionMargin = 40;
constexpr size_t kDescriptionSize = 2000;
constexpr int kCoinGap = 38;
constexpr int kPriceFlags = 2 | theBankAccount::kDrawCoin | theBankAccount::kDrawValue;  // the price with its coin

// Line height of the screen's default font, the unit of the vertical layout; 0 without a screen or
// font.
int TextHeight() {
    kivScreen* screen = kivScreen::GetInstance();
    kivFont* font = screen ? screen->GetDefaultFont() : nullptr;
    return font ? font->GetTextHeight(nullptr) : 0;
}

int TextWidth(const char* text) {
    kivScreen* screen = kivScreen::GetInstance();
    kivFont* font = screen ? screen->GetDefaultFont() : nullptr;
    return font && text ? font->GetTextWidth(text, 1.0f) : 0;
}
}  // namespace

thePurchaseDialog::thePurchaseDialog(int shortDesc, int longDesc, const char* priceText, const char* reason, int item,
                                     int price)
    : kivTiledDialog(true), m_item(item), m_price(price) {
    theImageTable* images = theImageTable::GetInstance();
    CreateFrame(images ? images->GetDialogTileGrid(kFrameStyle) : nullptr, kWidth, kHeight);
    kivRect rect;
    GetRect(&rect);
    // Read back from the frame rather than taken from kWidth and kHeight, so the layout follows
    // the size the frame really has.
    const int w = rect.right - rect.left;
    const int hgt = rect.bottom - rect.top;
    const int h = TextHeight();

    // All three buttons are made first because OK's size places every one of them; those that
    // don't apply are dropped below without being added as children.
    m_ok = theDialogParts::MakeButton(this, kOkId, eImage_btn_green, eOK, kButtonFont, kivColour_White);
    m_cancel = theDialogParts::MakeButton(this, kCancelId, eImage_btn_red, eCancel, kButtonFont, kivColour_White);
    m_buy = theDialogParts::MakeButton(this, kBuyId, eImage_btn_green, theDialogParts::kBuyLabel, kButtonFont, kivColour_White);
    const int bw = m_ok->GetWidth();
    const int bh = m_ok->GetHeight();
    // Centres the button row in the part of the box right of x = 265. With w = 600 and bw = 50:
    // (335 - 210) / 2 + 265 = 327, so Buy stands at 327, Cancel at 399, and a lone OK at 364.
    const int x0 = ((w - 265) - bw * 21 / 5) / 2 + 265;
    const int y = hgt - 2 * bh;
    m_ok->MoveTo(x0 + bw * 3 / 4, y);
    m_cancel->MoveTo(x0 + 10 + bw * 5 / 4, y);
    m_buy->MoveTo(x0, y);
    if (!reason) {
        AddChild(m_buy.get());
        AddChild(m_cancel.get());
        m_ok.reset();
    } else {
        AddChild(m_ok.get());
        m_buy.reset();
        m_cancel.reset();
    }

    const bool special = item >= CItemCatalog::kFirstUpgrade;
    const int p = special ? 80 : 60;
    const int e = special ? 8 : 0;
    const int priceWidth = TextWidth(priceText);
    // Centres picture, gap and price as one group. With w = 600, p = 60 and a price 82 wide, the
    // group is 180 wide and the picture's centre falls at 210 + 30 = 240. These are screen
    // positions, unlike those of the child controls, so moving the dialog after construction would
    // leave picture and price behind.
    m_pictureX = rect.left + (w / 2 - (priceWidth + kCoinGap + p) / 2) + p / 2;
    m_pictureY = rect.top + h / 2 + 3 * h + e;

    m_title = std::make_unique<kivTextControl>(this, w / 2, h, theStringTable::GetString(shortDesc), kivAlign_Centre,
                                               nullptr, 1.0f);
    m_title->SetColours(kivColour_White, 0);
    AddChild(m_title.get());

    // The description stands as one block under the picture, its widest line centred.
    kivFont* descriptionFont = theStringTable::Font(kDescriptionFont);
    std::string wrapped = theStringTable::GetString(longDesc);
    if (descriptionFont) {
        std::vector<char> lines(kDescriptionSize + 1);
        descriptionFont->WrapText(wrapped.c_str(), lines.data(), static_cast<int>(lines.size()), w - kDescriptionMargin,
                                  true, 1.0f);
        wrapped = lines.data();
    }
    // Also caps the text when there was no font to wrap it with.
    if (wrapped.size() > kDescriptionSize) wrapped.resize(kDescriptionSize);
    // Item 0 has no picture, so its text moves up. With h = 20 and an ordinary item the text
    // starts at 100, or at 110 when Buy is offered; for item 0 it starts at 80 with a price text
    // and at 90 without.
    int t = 5 * h + 2 * e;
    if (item == 0) t -= (priceText && *priceText) ? 2 * (h / 2) : h / 2;
    else if (!reason) t += h / 2;
    m_description = std::make_unique<kivTextControl>(this, w / 2, t, wrapped.c_str(), kivAlign_Centre,
                                                     descriptionFont, 1.0f);
    m_description->SetColours(kivColour_White, 0);
    AddChild(m_description.get());

    if (priceText) {
        m_hasPrice = true;
        // The right end of the centred group: 240 + 30 + 38 + 82 = 390 in the example above. The
        // price text serves only to measure; the amount drawn comes from m_price.
        m_priceX = m_pictureX + p / 2 + kCoinGap + priceWidth;
        m_priceY = rect.top + 3 * h + e;
    }
    if (reason) {
        m_reason = std::make_unique<kivTextControl>(this, w / 2, y - (h / 2 + 2 * h), reason, kivAlign_Centre, nullptr,
                                                    1.0f);
        AddChild(m_reason.get());
    }
}

// Detaches the controls while they still exist, since the unique_ptrs free them right after this
// body and before the base destructor runs. Buttons dropped by the constructor are null and
// skipped.
thePurchaseDialog::~thePurchaseDialog() {
    for (kivControl* c : {static_cast<kivControl*>(m_buy.get()), static_cast<kivControl*>(m_ok.get()),
                          static_cast<kivControl*>(m_cancel.get()), static_cast<kivControl*>(m_title.get()),
                          static_cast<kivControl*>(m_description.get()), static_cast<kivControl*>(m_reason.get())})
        if (c) RemoveChild(c);
}

// The pointer belongs to the button's own label, so it must not be kept beyond the dialog's life.
const char* thePurchaseDialog::GetButtonLabel(int id) const {
    const kivButton* b = id == kBuyId ? m_buy.get() : id == kOkId ? m_ok.get() : id == kCancelId ? m_cancel.get() : nullptr;
    return b ? b->GetImpl()->m_label.c_str() : nullptr;
}

bool thePurchaseDialog::HasButton(int id) const {
    switch (id) {
        case kOkId: return m_ok != nullptr;
        case kCancelId: return m_cancel != nullptr;
        case kBuyId: return m_buy != nullptr;
        default: return false;
    }
}

bool thePurchaseDialog::OnKey(int type, int code, int character) {
    if (theDialogParts::HandleKey(this, type, code)) return true;
    return kivTiledDialog::OnKey(type, code, character);
}

bool thePurchaseDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    // A click from any id closes the box, but 0 needs both the Buy id and an existing Buy button,
    // so a refused purchase can't be answered with 0.
    m_result = parameter == kBuyId && m_buy ? 0 : parameter == kMoreCoinsId ? 1 : -1;
    EndDialog();
    return true;
}

void thePurchaseDialog::DrawContent() {
    // Item 0 also skips the price, even when m_hasPrice is set.
    if (m_item == 0) return;
    if (m_item >= CItemCatalog::kFirstKind && m_item <= CItemCatalog::kLastKind)
        g_itemCatalog.DrawItemInRect(m_pictureX - 40, m_pictureY - 40, m_pictureX + 40, m_pictureY + 40, m_item);
    else
        g_itemCatalog.DrawItemIcon(m_pictureX, m_pictureY, m_item, 0, false, false);
    if (m_hasPrice)
        theBankAccount::Get().DrawAmount(m_priceX, m_priceY, kPriceFlags, kivColour_White, nullptr, nullptr,
                                         static_cast<float>(m_price));
}
