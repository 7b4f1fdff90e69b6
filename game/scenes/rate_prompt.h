// The rating prompt of the game scene: its own canvas over everything, a dimming panel and a box
// with the rate and later buttons. It is asked whether it is due each time the game scene opens.
#pragma once

class RateService;

RateService& BuildRatePrompt();
