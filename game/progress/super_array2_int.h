#pragma once
// A saved grid of integers, X rows of Y columns: cell (x, y) lives under decimal x, then KEY,
// then decimal y (key "K", cell (2, 10) -> 2K10). An index outside the grid is a caller error
// and throws std::out_of_range.

#include <string>
#include <vector>

class SuperArray2Int {
  public:
    std::vector<std::vector<int>> NUM;
    int NUM_DEFAULT;
    std::string KEY;
    int X;
    int Y;

    SuperArray2Int(int x, int y, int initv, std::string key);

    int Get(int x, int y) const { return cell(x, y); }
    void Set(int x, int y, int val) { cell(x, y) = val; }
    void SetAll(int val);
    void SetAndSave(int x, int y, int val);
    void Plus(int x, int y, int val);
    void PlusAndSave(int x, int y, int val);
    void Save(int x, int y) const;
    void Load();
    // The first column of row x holding val, or -1.
    int CheckExits(int x, int val) const;

    std::string CellKey(int x, int y) const { return std::to_string(x) + KEY + std::to_string(y); }

  private:
    int& cell(int x, int y) { return NUM.at(static_cast<size_t>(x)).at(static_cast<size_t>(y)); }
    const int& cell(int x, int y) const {
        return NUM.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
    }
};
