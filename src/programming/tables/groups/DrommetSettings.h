#pragma once
// The settings of the major-group variant with a local percentage ("Drommet"): the switch
// that turns it on and the tax rate of its major-group report. Both are read from the
// settings file at every use, never kept: a change of the file takes effect at the next
// receive, table check or window.
namespace DrommetSettings {
// "Value", false when absent.
bool On();
// "Tax", a percentage, 0 when absent.
double Tax();
void SetTax(double percent);
} // namespace DrommetSettings
