// KXLayerTile: a layer filled with a grid of copies of one picture, drawn through one batch node.
// The grid grows to the right and downwards from the layer's origin (each tile's anchor is its
// top-left corner).
#pragma once

#include "kx/KXLayer.h"

#include <string>

class KXLayerTile : public KXLayer {
public:
    // Autoreleased; null when the picture cannot be loaded or the grid is empty.
    static KXLayerTile* create(const std::string& file, float scale, int columns, int rows);
    bool initWithFile(const std::string& file, float scale, int columns, int rows);

    // Design points, scale included.
    float getOneTileWidth() const { return m_tileWidth; }
    float getOneTileHeight() const { return m_tileHeight; }
    float getTileWidth() const { return m_columns * m_tileWidth; }
    float getTileHeight() const { return m_rows * m_tileHeight; }
    const std::string& getFileName() const { return m_fileName; }

protected:
    KXLayerTile() = default;

private:
    std::string m_fileName;
    float m_scale = 1;
    int m_columns = 0, m_rows = 0;
    float m_tileWidth = 0, m_tileHeight = 0;
};
