/******************************************************************************
 rm001.sc: the compiler check game's only room runs the checks and ends the
 game.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 1)
(use "Main")
(use "Checks")

(instance public rm001 of Rm
	(properties
		picture scriptNumber
	)

	(method (init)
		(super:init())
		RunChecks()
		(= gQuit TRUE)
	)
)
