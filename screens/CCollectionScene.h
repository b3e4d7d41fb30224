#pragma once
#include <memory>

#include "engine/kivScene.h"
#include "screens/CSceneSingleton.h"

class kivButton;

// Where one collectible set is drawn: its kinds, frame and plate pictures, and the name
// label and count relative to the plate.
struct CollectionSetLayout {
    int firstKind;
    int frameImage, frameX, frameY;
    int plateImage, plateX, plateY;
    int labelString, labelDx, labelDy;
    int countDx, countDy;
    int caseEdge;  // the width of the case's edge round the glass its pieces lie on
    int caseTop;   // the clear rows of the picture above its case, off the window's top
};

// One piece's place on its set's picture; bugs are pinned (pin image 0: none).
struct CollectionPiece {
    int image, x, y;
    int pinImage, pinX, pinY;
};

// The collection album (mode 11): one of the three collectible sets at a time, each found
// piece at its place, and the number found of the tier of the piece under the pointer.
class CCollectionScene : public kivScene, public CSceneSingleton<CCollectionScene> {
public:
    static constexpr int kSets = 3;
    static constexpr int kPieces = 36;
    static constexpr int kDoneId = 0;
    static constexpr int kLeftArrowX = 23;  // the arrows that turn to the previous and next set
    static constexpr int kRightArrowX = 958;
    static constexpr int kArrowY = 336;

    static const CollectionSetLayout& GetSetLayout(int set);
    static const CollectionPiece& GetPiece(int row);

    CCollectionScene();
    ~CCollectionScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    void Update() override;
    void Draw() override;
    void DrawOverlay() override {}

    int GetSet() const { return m_set; }
    int GetSetCount(int set) const { return set >= 0 && set < kSets ? m_counts[set] : 0; }
    // The row of the current set's first piece whose picture holds the point, or -1.
    int PieceAt(int x, int y) const;

private:
    void DrawSet();

    int m_offsetX = 0;
    int m_set = 0;
    int m_counts[kSets] = {};
    std::unique_ptr<kivButton> m_done;
};
