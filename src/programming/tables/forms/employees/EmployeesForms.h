#pragma once
// Makes the windows of the employees, the condiment tables and the card reader known
// under the class names their programs give.
void RegisterEmployeesForms();
