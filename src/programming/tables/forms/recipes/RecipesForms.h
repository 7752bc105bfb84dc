#pragma once
// The recipe windows: the detail window of one recipe beside the grid.
void RegisterRecipesForms();
