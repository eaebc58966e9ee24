// Layout documents: a widget tree described once in code and written as the game's JSON layout format.
//
// Positions are given in the parent's content space (origin at its lower left corner, like the engine);
// the writer converts them to the document's convention (relative to the parent's anchor point). Every
// widget carries a name. Booleans are written as JSON literals. Key-frame animations name their nodes and
// give key positions in the same parent content space.
#pragma once

#include "content/art/Canvas.h"
#include "content/writers/Json.h"

#include <deque>
#include <string>
#include <vector>

namespace content {
class Output;
}

namespace content::layout {

class Widget {
public:
    static Widget panel(std::string name, double w, double h);
    static Widget image(std::string name, const art::Pic& pic);
    static Widget button(std::string name, const art::Pic& normal, const art::Pic& pressed = {});
    static Widget label(std::string name, std::string text, std::string font, double size);
    static Widget spine(std::string name, std::string jsonFile, std::string atlasFile, std::string skin,
                        std::string animation, bool loop);

    // Position of the anchor point, in the parent's content space (design points).
    Widget& at(double x, double y);
    Widget& anchor(double ax, double ay);
    Widget& scale(double s) { return scale(s, s); }
    Widget& scale(double sx, double sy);
    Widget& z(int order);
    Widget& tag(int t);
    Widget& hidden();
    Widget& rotation(double degrees); // clockwise
    Widget& flipX();
    Widget& opacity(int o);
    Widget& colour(int r, int g, int b);
    Widget& textColour(int r, int g, int b);
    Widget& area(double w, double h); // labels: text box size
    Widget& align(int h, int v);      // labels: 0 left/top, 1 centre, 2 right/bottom
    Widget& clip();                   // panels: clip children to the panel

    // Appends a child; the returned reference stays valid while this widget lives.
    Widget& add(Widget child);

    const std::string& name() const { return m_name; }
    const std::string& classname() const { return m_class; }
    double width() const { return m_w; }
    double height() const { return m_h; }
    double anchorX() const { return m_ax; }
    double anchorY() const { return m_ay; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    const std::deque<Widget>& children() const { return m_children; }
    Widget* find(const std::string& name); // pre-order, this widget included

    Json toJson(const Widget* parent) const;

private:
    Widget(std::string classname, std::string name);

    std::string m_class;
    std::string m_name;
    double m_x = 0, m_y = 0, m_w = 0, m_h = 0;
    double m_ax = 0.5, m_ay = 0.5;
    double m_sx = 1, m_sy = 1;
    double m_rotation = 0;
    int m_z = 0, m_tag = 0, m_opacity = 255;
    int m_r = 255, m_g = 255, m_b = 255;
    int m_tr = 255, m_tg = 255, m_tb = 255;
    bool m_visible = true, m_flipX = false, m_clip = false;
    std::string m_file, m_pressed, m_text, m_font;
    double m_fontSize = 20, m_areaW = 0, m_areaH = 0;
    int m_hAlign = 1, m_vAlign = 1;
    std::string m_spineJson, m_spineAtlas, m_skin, m_animation;
    bool m_loop = false;
    std::deque<Widget> m_children;
};

struct KeyFrame {
    int frame = 0;
    double x = 0, y = 0; // in the node's parent content space
    double rotation = 0;
    double scaleX = 1, scaleY = 1;
    int opacity = 255;
    int tween = 0; // easing number of the format (0 linear, 2 sine out, 3 sine in-out, 23 back out, ...)
};

struct Animation {
    std::string name;
    bool loop = false;
    double unitTime = 0.1; // seconds per frame number
    struct Track {
        std::string node;
        int actionTag = 0;
        std::vector<KeyFrame> frames;
    };
    std::vector<Track> tracks;
};

class Document {
public:
    // The root is a Panel; its anchor is set to (0, 0) so child positions are plain design coordinates.
    explicit Document(Widget root);
    Widget& root() { return m_root; }
    Animation& animation(std::string name, bool loop, double unitTime = 0.1);

    Json toJson() const;
    std::string text() const { return toJson().dump(); }
    std::vector<std::string> names() const; // every widget name below the root, pre-order

private:
    Widget m_root;
    std::vector<Animation> m_animations;
};

void write(Output& out, const std::string& path, const Document& doc);

} // namespace content::layout
